/*
 * Runs one gun of the row: it places the gun, answers shots with a flash and a kick, and hands
 * chip cards to the slots. Initialize must come first, since it reads the follow speed, subscribes
 * to the thrower and builds the slots. From then on the thrower's OnShoot starts the effects,
 * while Update ends the flash and eases the gun to its target. SetActiveState switches both the
 * thrower and the easing.
 */
#include "squad/PetGunController.h"

#include "combat/CombatConfigs.h"
#include "combat/ProjectileThrower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "minigame/ChipCard.h"
#include "squad/SquadManager.h"
#include "utilities/TweenUtilities.h"

#include <algorithm>

void PetGunController::Describe(engine::TypeDescriptor<PetGunController>& d) {
    d.Field("projectileThrower", &PetGunController::projectileThrower).Required();
    d.Field("recoilTransform", &PetGunController::recoilTransform);
    d.Field("muzzleFlash", &PetGunController::muzzleFlash);
    d.Field("slotTransforms", &PetGunController::slotTransforms);
    d.Field("slotHandleTransform", &PetGunController::slotHandleTransform);
    d.Field("slotHandleAnimator", &PetGunController::slotHandleAnimator);
}

void PetGunController::Initialize(SquadManager& squadManager) {
    _squadManager.Reset(&squadManager);
    _followTweenSpeed = CombatConfigs::Get().MainGunFollowTweenSpeed;
    if (ProjectileThrower* thrower = projectileThrower.get()) {
        thrower->Initialize(0.0f, 0.0f, 0.0f);
        thrower->OnShoot.Subscribe(*this, [this](ProjectileThrower&, Projectile&) { ProjectileThrower_OnShoot(); });
    }
    _gunSlotHandlers.clear();
    // One handler is made per anchor, even for a missing anchor or one without a child, so handler
    // indexes match slotTransforms. Such a handler has a null card parent.
    for (const auto& anchor : slotTransforms) {
        engine::GameObject* cardParent = nullptr;
        if (engine::GameObject* slot = anchor.get()) {
            if (engine::Transform* first = slot->transform().GetChild(0)) cardParent = &first->gameObject();
        }
        _gunSlotHandlers.push_back(std::make_unique<GunSlotHandler>(cardParent));
    }
    if (engine::GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
    _isInitialized = true;
}

void PetGunController::SetActiveState(bool isActive) {
    _isActive = isActive;
    if (ProjectileThrower* thrower = projectileThrower.get()) thrower->SetActiveState(isActive);
}

void PetGunController::SetTargetLocalPosition(const glm::vec3& targetPosition) {
    _targetLocalPosition = targetPosition;
    transform().SetLocalPosition(targetPosition);
}

void PetGunController::Update() {
    // Counted down before the active check below, so a gun switched off in mid-flash still hides
    // it on its next Update.
    if (_muzzleFlashLeft > 0.0f) {
        _muzzleFlashLeft -= engine::Time::deltaTime();
        engine::GameObject* flash = muzzleFlash.get();
        if (flash && (_muzzleFlashLeft <= 0.0f || !_isActive)) flash->SetActive(false);
    }
    if (!_isActive) return;
    // The share of the remaining distance covered this frame: a speed of 8 at 0.02 s gives 0.16.
    // The clamp to 1 keeps a long frame from carrying the gun past its target.
    const float step = std::clamp(_followTweenSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const glm::vec3 position = transform().localPosition();
    transform().SetLocalPosition(position + (_targetLocalPosition - position) * step);
}

engine::GameObject* PetGunController::PlaceChipCardToSlot(ChipCard& chip) {
    for (const auto& slot : _gunSlotHandlers) {
        if (slot->PlacedChipCard()) continue;
        slot->SetPlacedChipCard(&chip);
        return slot->ChipCardParentSlot();
    }
    return nullptr;
}

// Slots are compared by address, and a slot of another gun is ignored without telling the caller.
// A card already in the slot is replaced, not destroyed.
void PetGunController::PlaceChipCardToSlot(GunSlotHandler& slot, ChipCard& card) {
    const bool own = std::any_of(_gunSlotHandlers.begin(), _gunSlotHandlers.end(),
                                 [&](const std::unique_ptr<GunSlotHandler>& s) { return s.get() == &slot; });
    if (own) slot.SetPlacedChipCard(&card);
}

void PetGunController::RemoveAllChipCards() {
    for (const auto& slot : _gunSlotHandlers) {
        // The card is read before the slot forgets it, and the slot stops listening before the
        // card is destroyed, so a deactivation during the destruction no longer reaches the slot.
        ChipCard* card = slot->PlacedChipCard();
        slot->SetPlacedChipCard(nullptr);
        if (card) scene().Destroy(card->gameObject());
    }
}

void PetGunController::RemoveChipFromSlot(ChipCard& /*card*/) {}

// Keeps a kick no longer than the gap between shots: a Rate of 10 gives 0.1 s, while a Rate of 2
// would give 0.5 s and is cut to 0.25 s. Without a thrower, stats or a positive rate the maximum
// is used, which also avoids a division by zero.
float PetGunController::RecoilDuration() const {
    const ProjectileThrower* thrower = projectileThrower.get();
    const float rate = thrower && thrower->Stats() ? thrower->Stats()->Rate.FinalValue() : 0.0f;
    return rate > 0.0f ? std::min(1.0f / rate, MaxRecoilDuration) : MaxRecoilDuration;
}

void PetGunController::ProjectileThrower_OnShoot() {
    const std::int64_t frame = engine::Time::frameCount();
    if (frame == _lastRecoilFrame) return;
    _lastRecoilFrame = frame;
    if (engine::GameObject* flash = muzzleFlash.get()) {
        flash->SetActive(true);
        _muzzleFlashLeft = MuzzleFlashSeconds;
    }
    // The running kick jumps to its end first, so the next one starts from the rest pose.
    if (_recoilSequence.IsActive()) _recoilSequence.Complete();
    engine::GameObject* recoil = recoilTransform.get();
    if (!recoil) return;
    const float duration = RecoilDuration();
    // Rebuilt only when the fire rate has changed the duration. The stored duration starts at -1,
    // which no real duration equals, so the first shot builds the sequence.
    if (!_recoilSequence.IsActive() || duration != _recoilSequenceDuration) {
        _recoilSequence.Kill();
        _recoilSequence = TweenUtilities::DoGunRecoilLocal(recoil->transform(), RecoilAngle, RecoilDistance, duration);
        // Without this the finished sequence would not stay available for Restart on the next
        // volley.
        _recoilSequence.SetAutoKill(false);
        _recoilSequenceDuration = duration;
    }
    _recoilSequence.Restart();
}
