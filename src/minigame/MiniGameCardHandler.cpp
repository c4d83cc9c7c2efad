/*
 * Drives card dragging from the pointer through two pieces of state, _currentCard and
 * _isHoldingCard. Both are set while a card is in the hand; a card set without the flag is still
 * travelling, home or into a slot, and blocks new picks until its completion callback clears it.
 * Each frame Update passes press, hold and release to their handlers, which cast rays against the
 * card, table and gun layers in turn. The slot moves themselves are left to the connected mini
 * game, so Initialize must come first.
 */
#include "minigame/MiniGameCardHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiEventSystem.h"
#include "game/TagsAndLayers.h"
#include "minigame/ChipCard.h"
#include "minigame/ChipMiniGame.h"
#include "squad/GunSlotHandler.h"
#include "squad/PetGunController.h"
#include "utilities/AudioManager.h"

#include <algorithm>

using engine::LayerMask;

void MiniGameCardHandler::Describe(engine::TypeDescriptor<MiniGameCardHandler>& d) {
    d.Field("cardOffsetOnHold", &MiniGameCardHandler::cardOffsetOnHold);
    d.Field("cardMovementLerper", &MiniGameCardHandler::CardMovmentLerper).Range(0, 1000);
}

void MiniGameCardHandler::Initialize(ChipMiniGame& miniGame) {
    if (_isInitialized) return;
    _cardLayerMask = LayerMask::Bit(TagsAndLayers::MiniGameChipCardLayerIndex());
    _miniGamePlaneLayer = LayerMask::Bit(TagsAndLayers::MiniGamePlaneLayerIndex());
    _mainGunLayerMask = LayerMask::Bit(TagsAndLayers::MainGunLayerIndex());
    _mainCamera.Reset(engine::Camera::Main());
    _connectedMiniGame.Reset(&miniGame);
    _isInitialized = true;
}

// Update does nothing while inactive, so a later release would go unnoticed; a held card is
// therefore sent home right here.
void MiniGameCardHandler::SetActiveState(bool isActive) {
    _isActive = isActive;
    if (!isActive && _isHoldingCard) MoveCardToDefaultPosition();
}

engine::Camera* MiniGameCardHandler::MainCamera() {
    // The game's camera may come and go with the scene; the first enabled one is the player's.
    if (!_mainCamera) _mainCamera.Reset(engine::Camera::Main());
    return _mainCamera.get();
}

// Returns false and leaves the ray as it was when there is no camera, so callers must check the
// result before using it.
bool MiniGameCardHandler::PointerRay(engine::Ray& ray) {
    engine::Camera* camera = MainCamera();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    return true;
}

void MiniGameCardHandler::Update() {
    if (!_isInitialized || !_isActive) return;
    // Down and up can both come in one frame (a quick tap): handled in that order.
    if (engine::Input::GetPointerDown()) PointerPressed();
    if (engine::Input::GetPointer()) PointerHeld();
    if (engine::Input::GetPointerUp()) PointerReleased();
}

void MiniGameCardHandler::PointerPressed() {
    // One card at a time: nothing is picked while one is held or still on its way.
    if (_isHoldingCard || _currentCard) return;
    if (engine::UiEventSystem::IsPointerOverUI()) return;
    if (!PointerRay(_ray)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_ray.origin, _ray.direction, RayLength, hit, _cardLayerMask,
                                  engine::QueryTriggerInteraction::Collide)) {
        return;
    }
    // The collider may sit on a child of the card, so the card is searched for upwards from the
    // object hit.
    ChipCard* card = hit.gameObject ? hit.gameObject->GetComponentInParent<ChipCard>() : nullptr;
    if (!card) return;
    if (card->IsActive()) {
        _currentCard.Reset(card);
        // Recorded before any dragging moves the card; MoveCardToDefaultPosition returns it to
        // this spot.
        _currentCardDefaultPosition = card->transform().position();
        _isHoldingCard = true;
        // A tap (down and up in one frame) drops where it picked, never where an older drag ended.
        _dragginRay = _ray;
        AudioManager::PlaySound(SoundID::CardSelected, true);
    } else {
        // A card that is not on the table sits in a slot: a tap takes it back.
        DeactivateCard(*card);
        AudioManager::PlaySound(SoundID::CardRemoved, true);
    }
}

// Refreshes _dragginRay even when the ray misses the table. The card then stays where it is, but
// the release still tests the newest ray.
void MiniGameCardHandler::PointerHeld() {
    ChipCard* card = _currentCard.get();
    if (!_isHoldingCard || !card || !PointerRay(_dragginRay)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_dragginRay.origin, _dragginRay.direction, RayLength, hit, _miniGamePlaneLayer,
                                  engine::QueryTriggerInteraction::Collide)) {
        return;
    }
    engine::Transform& t = card->transform();
    // Covers a share of the remaining gap each frame: 0.02 s at 10 gives 0.2, a fifth of the way.
    // The clamp stops a long frame, 0.1 s or more at this rate, from overshooting the target.
    const float share = std::clamp(engine::Time::deltaTime() * CardMovmentLerper, 0.0f, 1.0f);
    t.SetPosition(glm::mix(t.position(), hit.point + cardOffsetOnHold, share));
}

// Tests the ray last stored by the press or the hold, not a fresh one, so the drop is judged by
// where the pointer was pressed or last dragged.
void MiniGameCardHandler::PointerReleased() {
    if (!_isHoldingCard) return;
    // The held card was destroyed in the meantime, so there is nothing to drop and clearing the
    // flag is enough.
    if (!_currentCard) {
        _isHoldingCard = false;
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_dragginRay.origin, _dragginRay.direction, RayLength, hit, _mainGunLayerMask,
                                  engine::QueryTriggerInteraction::Collide) ||
        !hit.gameObject) {
        MoveCardToDefaultPosition();
        return;
    }
    DropOnGun(*hit.gameObject);
}

// Finds the slot whose anchor is the very object that was hit; hitting another part of the gun
// matches none, and the card goes home.
void MiniGameCardHandler::DropOnGun(engine::GameObject& hitObject) {
    PetGunController* gun = hitObject.GetComponentInParent<PetGunController>();
    ChipCard* card = _currentCard.get();
    if (!gun || !card) return;
    for (const auto& slot : gun->GunSlotHandlers()) {
        // A slot's anchor is the parent of the place its card goes.
        engine::GameObject* place = slot ? slot->ChipCardParentSlot() : nullptr;
        engine::Transform* anchor = place ? place->transform().parent() : nullptr;
        if (!anchor || &anchor->gameObject() != &hitObject) continue;
        // An occupied slot ends the search, and the code after the loop sends the card home.
        if (slot->PlacedChipCard()) break;
        ActivateCard(*card, *gun, *slot);
        AudioManager::PlaySound(SoundID::CardPlacement, true);
        return;
    }
    MoveCardToDefaultPosition();
}

// When the mini game accepts, _currentCard stays set until its callback runs, so no other card can
// be picked during the move. The callback goes through a Ref because this handler may be gone by
// then.
void MiniGameCardHandler::ActivateCard(ChipCard& chipCard, PetGunController& controller, GunSlotHandler& slot) {
    ChipMiniGame* miniGame = _connectedMiniGame.get();
    engine::Ref<MiniGameCardHandler> self(this);
    const bool moving = miniGame && miniGame->TryActivateCard(chipCard, controller, slot, [self] {
        if (MiniGameCardHandler* handler = self.get()) handler->_currentCard.Reset();
    });
    // Refused, the card stays where it was dropped, free to be picked again.
    if (!moving) _currentCard.Reset();
    _isHoldingCard = false;
}

// Forgets the current card whether or not the mini game took the card back.
void MiniGameCardHandler::DeactivateCard(ChipCard& chipCard) {
    if (ChipMiniGame* miniGame = _connectedMiniGame.get()) miniGame->TryDeactivateCard(chipCard);
    _currentCard.Reset();
    _isHoldingCard = false;
}

// Clears the flag first so PointerHeld stops pulling the card while the tween moves it.
// _currentCard is kept until the tween completes, which blocks new picks for ReturnDuration, half
// a second.
void MiniGameCardHandler::MoveCardToDefaultPosition() {
    _isHoldingCard = false;
    ChipCard* card = _currentCard.get();
    if (!card) return;
    engine::Ref<MiniGameCardHandler> self(this);
    engine::Tweens::Move(card->transform(), _currentCardDefaultPosition, ReturnDuration)
        .SetLink(card->gameObject())
        .OnComplete([self] {
            if (MiniGameCardHandler* handler = self.get()) handler->_currentCard.Reset();
        });
}
