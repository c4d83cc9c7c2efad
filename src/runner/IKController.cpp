/*
 * Turns limb pivots towards target objects once per frame. SetIKPoint() fills a table of targets;
 * LateUpdate() runs a pass that first carries out a pending reset, then gives each goal with a
 * live target full weight and rotates its limb. The turn starts from the limb's current rotation,
 * so the animator has to have posed it already.
 */
#include "runner/IKController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

#include <glm/gtc/quaternion.hpp>

namespace {

const char* LimbPath(IKController::AvatarIKGoal goal) {
    switch (goal) {
        case IKController::AvatarIKGoal::LeftFoot: return "Model/LeftLeg";
        case IKController::AvatarIKGoal::RightFoot: return "Model/RightLeg";
        case IKController::AvatarIKGoal::LeftHand: return "Model/LeftArm";
        case IKController::AvatarIKGoal::RightHand: return "Model/RightArm";
    }
    return "";
}

}  // namespace

// A null target keeps its entry, which the pass skips.
void IKController::SetIKPoint(AvatarIKGoal goal, engine::GameObject* target) { _ikTargetTable[goal].Reset(target); }

// The targets go at once, the weights at the next pass. Targets set in between still take effect,
// because that pass resets before it applies.
void IKController::ResetAllIK() {
    _ikTargetTable.clear();
    _resetIKFlag = true;
}

// Lasts only while the goal has no live target; otherwise the next pass raises the weights again.
void IKController::ResetIKForGoal(AvatarIKGoal goal) { _goals[Index(goal)] = GoalState{}; }

void IKController::LateUpdate() {
    if (!_animator) _animator.Reset(GetComponent<engine::Animator>());
    if (_animator) OnAnimatorIK();
}

void IKController::OnAnimatorIK() {
    if (_resetIKFlag) {
        for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot,
                                  AvatarIKGoal::RightFoot}) {
            ResetIKForGoal(goal);
        }
        _resetIKFlag = false;
    }
    for (const auto& [goal, target] : _ikTargetTable) {
        if (!target) continue;
        _goals[Index(goal)] = GoalState{1.0f, 1.0f};
        ApplyGoal(goal, *target);
    }
}

engine::Transform* IKController::Limb(AvatarIKGoal goal) {
    engine::Ref<engine::GameObject>& limb = _limbs[Index(goal)];
    if (!limb) {
        engine::Transform* found = transform().Find(LimbPath(goal));
        limb.Reset(found ? &found->gameObject() : nullptr);
    }
    return limb ? &limb->transform() : nullptr;
}

void IKController::ApplyGoal(AvatarIKGoal goal, const engine::GameObject& target) {
    engine::Transform* limb = Limb(goal);
    if (!limb) return;
    const glm::vec3 toTarget = target.transform().position() - limb->position();
    const float length = glm::length(toTarget);
    // A target sitting on the pivot gives no direction, and dividing by its length would break the
    // rotation.
    if (length < 1e-4f) return;
    const glm::quat rotation = limb->rotation();
    const glm::vec3 along = glm::normalize(rotation * glm::vec3(0.0f, -1.0f, 0.0f));
    // The shortest turn that makes the limb point at its target, as much as the weight says.
    const glm::quat turn(along, toTarget / length);
    // From no turn at weight 0 to the whole turn at 1: half weight makes 45 degrees of a 90 degree
    // turn.
    const glm::quat weighted = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), turn, _goals[Index(goal)].positionWeight);
    limb->SetRotation(glm::normalize(weighted * rotation));
}
