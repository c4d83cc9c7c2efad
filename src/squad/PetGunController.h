#pragma once
// One gun of the character's row, at the root of the gun template: its own projectile thrower,
// a part that kicks back on every shot, a muzzle flash shown for a moment on every volley, and
// the chip-card slots the mini game places cards in. While on, it eases toward its place in the
// row every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"
#include "squad/GunSlotHandler.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class ChipCard;
class ProjectileThrower;
class SquadManager;

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class PetGunController : public engine::Component {
public:
    // The slot handle's animation state; nothing plays it yet.
    static constexpr const char* SlotHandleStateName = "SlotHandle";
    static constexpr float RecoilAngle = 20.0f;
    static constexpr float RecoilDistance = 0.4f;
    static constexpr float MaxRecoilDuration = 0.25f;
    // Long enough to be seen at 60 frames a second, short enough to flicker between volleys.
    static constexpr float MuzzleFlashSeconds = 0.06f;

    // Authored.
    engine::Ref<ProjectileThrower> projectileThrower;
    // May be absent: a gun without one does not kick back.
    engine::Ref<engine::GameObject> recoilTransform;
    // May be absent: the flash at the muzzle, hidden between volleys.
    engine::Ref<engine::GameObject> muzzleFlash;
    // Each anchor's first child is where a placed card goes.
    std::vector<engine::Ref<engine::GameObject>> slotTransforms;
    // The slot handle and its animator; kept for the mini game's look, not moved here.
    engine::Ref<engine::GameObject> slotHandleTransform;
    engine::Ref<engine::Animator> slotHandleAnimator;

    // Arms the thrower afresh (fresh stats and pool), hooks the recoil to its shots and makes
    // one slot per anchor.
    void Initialize(SquadManager& squadManager);
    bool IsInitialized() const { return _isInitialized; }

    bool IsActive() const { return _isActive; }
    // The gun moves toward its place and its thrower fires only while on.
    void SetActiveState(bool isActive);
    // The place in the row, local to the squad; the gun goes there at once.
    void SetTargetLocalPosition(const glm::vec3& targetPosition);
    const glm::vec3& TargetLocalPosition() const { return _targetLocalPosition; }

    int TotalSlotCount() const { return static_cast<int>(slotTransforms.size()); }
    const std::vector<std::unique_ptr<GunSlotHandler>>& GunSlotHandlers() const { return _gunSlotHandlers; }
    // Into the first empty slot; returns where the card goes, or null when every slot is taken.
    engine::GameObject* PlaceChipCardToSlot(ChipCard& chip);
    // Into this slot when it is one of this gun's.
    void PlaceChipCardToSlot(GunSlotHandler& slot, ChipCard& card);
    // Destroys every placed card and empties the slots.
    void RemoveAllChipCards();
    // Cards leave their slots by being deactivated; nothing to do here.
    void RemoveChipFromSlot(ChipCard& card);

    // The recoil of one shot: min(1 / Rate, MaxRecoilDuration) seconds.
    float RecoilDuration() const;

    void Update() override;

    static void Describe(engine::TypeDescriptor<PetGunController>& d);

private:
    void ProjectileThrower_OnShoot();

    bool _isInitialized = false;
    bool _isActive = false;
    std::vector<std::unique_ptr<GunSlotHandler>> _gunSlotHandlers;
    engine::Ref<SquadManager> _squadManager;
    glm::vec3 _targetLocalPosition{0.0f};
    float _followTweenSpeed = 1.0f;
    // Built once per duration and restarted for every volley, so a shot allocates nothing.
    engine::Sequence _recoilSequence;
    float _recoilSequenceDuration = -1.0f;
    // A volley of many bullets kicks the gun back once.
    std::int64_t _lastRecoilFrame = -1;
    float _muzzleFlashLeft = 0.0f;
};
