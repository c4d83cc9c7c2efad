#pragma once
// Pins the character's limbs to points in the world (its hands to the gun's grips). Our rigs
// have no bones, only limb pivots below the animated object ("Model/LeftArm" and so on, see
// CharacterAnimations), so a goal turns its limb about its pivot until the limb, which
// hangs along its pivot's −y, points at the target; the weights blend between the animated pose
// and that.
//
// It runs after the animator has posed the limbs for the frame (LateUpdate, on the animator's
// object, after the animator in component order).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <array>
#include <map>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class IKController : public engine::Component {
public:
    enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

    // Adds or replaces the goal's target.
    void SetIKPoint(AvatarIKGoal goal, engine::GameObject* target);
    // Forgets every target; the next IK step lets go of all four goals.
    void ResetAllIK();
    // The goal's weights to 0 (the animated pose shows).
    void ResetIKForGoal(AvatarIKGoal goal);

    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<IKController>& /*d*/) {}

private:
    struct GoalState {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    static std::size_t Index(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }
    // The animation's IK pass: weights and goal positions from the table.
    void OnAnimatorIK();
    void ApplyGoal(AvatarIKGoal goal, const engine::GameObject& target);
    // The goal's limb, looked up by its path once and kept while it lives.
    engine::Transform* Limb(AvatarIKGoal goal);

    engine::Ref<engine::Animator> _animator;
    std::map<AvatarIKGoal, engine::Ref<engine::GameObject>> _ikTargetTable;
    std::array<GoalState, 4> _goals{};
    std::array<engine::Ref<engine::GameObject>, 4> _limbs;
    bool _resetIKFlag = false;
};
