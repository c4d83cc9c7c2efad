#pragma once
// A card on the mini game's table standing for one skill: tier-coloured, with the skill's icon,
// name and rarity. Dropping it on a gun slot asks the skill manager to make its skill ready;
// tapping it in its slot takes the skill back and sends the card home.
//
// The activation requests are class-wide events (one list for every card): the skill manager
// listens once for all of them. The slot holding a card listens to that card's
// OnCardDeactivated.
//
// Our meshes have no blend shapes: a bent card (lying in a slot) tilts its `cardVisual` (the
// body with its labels) by `bentEulerAngles` instead.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

namespace engine {
class MeshRenderer;
class WorldText;
}  // namespace engine

class SkillBase;
class WorldIcon;

class ChipCard : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::WorldText> cardNameText;
    engine::Ref<engine::WorldText> cardRarityText;
    engine::Ref<engine::MeshRenderer> cardRenderer;
    engine::Ref<WorldIcon> iconSpriteRenderer;
    engine::Ref<engine::GameObject> cardVisual;
    float cardWidth = 1.4f;
    float cardHeight = 2.0f;
    // How far a freshly placed card is raised off the table; PrepareCard measures it again.
    float cardDepth = 0.05f;
    glm::vec3 bentEulerAngles{-25.0f, 0.0f, 0.0f};

    // Shows the skill, records the card's pose on the table and measures its depth.
    void PrepareCard(SkillBase* skill);
    // False when the card is not active; otherwise asks for the skill, leaves the table
    // (inactive) and answers true — whether the skill manager takes the request or not.
    bool RequestActivation();
    // Gives the skill back, tells the slot, and becomes an active, flat card again.
    void RequestDeactivation();
    // Active: scale 1 and on the table, ready to be picked.
    void SetCardActiveState(bool isActive);
    // Bent in a slot, flat on the table.
    void SetCardVisualBlendState(bool isBent);

    bool IsActive() const { return _isActive; }
    bool IsBent() const { return _isBent; }
    SkillBase* chipSkill() const { return _chipSkill; }
    const glm::vec3& DefaultLocalScale() const { return _defaultLocalScale; }
    const glm::vec3& DefaultEulerRotation() const { return _defaultEulerRotation; }
    const glm::vec3& DefaultLocalPosition() const { return _defaultLocalPosition; }

    static inline engine::Event<SkillBase&> OnSkillActivateRequested;
    static inline engine::Event<SkillBase&> OnSkillDeactivateRequested;
    engine::Event<> OnCardDeactivated;

    void Awake() override;
    void OnDestroy() override { OnCardDeactivated.Clear(); }

    static void Describe(engine::TypeDescriptor<ChipCard>& d);

private:
    SkillBase* _chipSkill = nullptr;
    glm::vec3 _defaultLocalScale{1.0f};
    glm::vec3 _defaultEulerRotation{0.0f};
    glm::vec3 _defaultLocalPosition{0.0f};
    glm::quat _flatVisualRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isActive = false;
    bool _isBent = false;
};
