#pragma once
// Turns the pointer into card moves while the mini game is on: a press on a card on the table
// picks it up, the card floats after the finger over the table, and releasing it over an empty
// slot of the main gun places it; released anywhere else it slides back to where it was
// picked. A press on a card in a slot takes it back to the table. The pointer is the game's one
// pointer (the first finger, or the mouse), read each frame like every other drag; other
// fingers change nothing. A press on the screen UI (the play button) never picks a card.
//
// Rays go from the main camera through the pointer, 20 units deep: against the ChipCard layer
// to pick, the MiniGamePlane layer to drag over the table, the MainGunSlot layer to drop.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/Ray.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class ChipCard;
class ChipMiniGame;
class GunSlotHandler;
class PetGunController;

class MiniGameCardHandler : public engine::Component {
public:
    static constexpr float RayLength = 20.0f;
    static constexpr float ReturnDuration = 0.5f;

    // Authored: where a held card floats, from the pointer's point on the table.
    glm::vec3 cardOffsetOnHold{1.0f, 1.0f, 1.0f};
    float CardMovmentLerper = 10.0f;

    // Once: the layer masks, the camera and the mini game.
    void Initialize(ChipMiniGame& miniGame);
    // The mini game switches it on when entered and off when it ends; switching off lets go of
    // a held card, which slides home.
    void SetActiveState(bool isActive);

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    bool IsHoldingCard() const { return _isHoldingCard; }
    // The held card, or the one still moving after a drop.
    ChipCard* CurrentCard() const { return _currentCard.get(); }

    void Update() override;

    static void Describe(engine::TypeDescriptor<MiniGameCardHandler>& d);

private:
    void PointerPressed();
    void PointerHeld();
    void PointerReleased();
    // A drop on the gun layer: on an empty slot the card goes in, on anything else of a gun it
    // goes home; over an object without a gun above it, the card stays in the hand.
    void DropOnGun(engine::GameObject& hitObject);
    void ActivateCard(ChipCard& chipCard, PetGunController& controller, GunSlotHandler& slot);
    void DeactivateCard(ChipCard& chipCard);
    void MoveCardToDefaultPosition();
    engine::Camera* MainCamera();
    bool PointerRay(engine::Ray& ray);

    bool _isInitialized = false;
    bool _isActive = false;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<ChipMiniGame> _connectedMiniGame;
    engine::Ref<ChipCard> _currentCard;
    glm::vec3 _currentCardDefaultPosition{0.0f};
    bool _isHoldingCard = false;
    std::uint32_t _cardLayerMask = 0;
    std::uint32_t _miniGamePlaneLayer = 0;
    std::uint32_t _mainGunLayerMask = 0;
    engine::Ray _dragginRay;
    engine::Ray _ray;
};
