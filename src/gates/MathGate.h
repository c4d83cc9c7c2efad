#pragma once
// A math gate across the road: one or more panels side by side (MathGateDatas, left to right),
// each built from mathGateSubTemplate. Running through the gate, the character takes the panel
// under it; a typed, visible panel applies its operation and uses the whole gate up (its one
// trigger goes off, so neither bullets nor the character meet it again). Bullets reaching the
// gate before that improve the panel they strike. A moving gate slides from side to side at
// moveSpeed, as far as it still fits on the road. A used-up gate sinks into the road, so the
// camera following the runner never drives through it.
//
// The gate stands on the MathGate layer with its road placement (RunnerLevelObjectTransform)
// on the same object; the level's MathGateManager builds, places and sets it up.

#include "combat/IProjectileTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "gates/MathGateSub.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class RunnerLevelObjectTransform;

namespace engine {
class BoxCollider;
}

class MathGate : public engine::Component, public IProjectileTarget {
public:
    // One panel's rule as authored.
    struct MathGateData {
        std::string GateType;  // the class name of a gate type, or empty for none
        MathGateSub::MathOperation Operation = MathGateSub::MathOperation::Add;
        float OperationNumber = 1.0f;
        bool IsHidden = false;

        static void Describe(engine::TypeDescriptor<MathGateData>& d);
    };

    // The trigger: the whole width, 4 high, thin.
    static constexpr float TriggerHeight = 4.0f;
    static constexpr float TriggerDepth = 0.1f;

    // Authored.
    std::string mathGateSubTemplate;
    float GateWidth = 4.0f;
    bool IsMoving = false;
    float moveSpeed = 2.0f;
    std::vector<MathGateData> MathGateDatas;

    float TotalWidth() const { return GateWidth * static_cast<float>(MathGateDatas.size()); }
    const std::vector<engine::Ref<MathGateSub>>& MathGateSubs() const { return _mathGateSubs; }
    bool IsInitialized() const { return _isInitialized; }
    engine::BoxCollider* BoxTrigger() const { return _boxTrigger.get(); }
    // Passed through a typed, visible panel: its trigger is off.
    bool IsUsedUp() const;

    // Makes one panel per data entry from the template (reusing the panels already built,
    // destroying surplus ones), copies each entry into its panel and lays the panels out side
    // by side. Nothing happens without data or a template.
    void BuildMathGateSubs();
    // Sets up every panel, makes the trigger and starts the sliding.
    void Initialize();

    // The panel for a world position across the gate; the end panels beyond either end.
    MathGateSub* GetMathGateSubForPosition(const glm::vec3& position) const;
    // The panel's operation on `inputValue`; a panel that is hidden (or not this gate's) gives
    // `inputValue` back and changes nothing. With consumeGate the panel plays its pass effect
    // and the gate is used up.
    float ApplyOperationForMathGateSub(MathGateSub& mathGateSub, float inputValue, bool consumeGate);
    // The same for the panel at a position, hidden or not (the sample follower's old entry).
    float ApplyOperationForPosition(const glm::vec3& position, float inputValue, bool consumeGate);
    // A bullet of `inputValue` at `position` improves the panel it struck.
    void IncreaseGateValue(const glm::vec3& position, float inputValue);

    RunnerLevelObjectTransform* GetRunnerLevelObjectTransform();

    ProjectileHitOrder HitOrder() const override { return ProjectileHitOrder::MathGate; }
    ProjectileHitOutcome TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) override;

    static void Describe(engine::TypeDescriptor<MathGate>& d);

private:
    void StartHorizontalMove();
    void UseUp(MathGateSub& passed);

    std::vector<engine::Ref<MathGateSub>> _mathGateSubs;
    bool _isInitialized = false;
    engine::Ref<engine::BoxCollider> _boxTrigger;
    engine::Ref<RunnerLevelObjectTransform> _runnerLevelObjectTransform;
};
