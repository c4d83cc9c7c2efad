#pragma once
// A stand-in runner for trying a road and its gates out: a number floating over it (TestValue,
// 1 at start) that each gate it runs through changes. The gate applies the operation of the
// panel at the runner's position to the value (using the gate up) and the result is kept.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class Collider;
class WorldText;
}  // namespace engine

class RunnerFollowerSampleController : public engine::Component {
public:
    // Back to 1, shown.
    void Initialize();
    // Shows floor(max(result, 0)) and keeps it as the new value.
    void ApplyGateResult(float result);
    int TestValue() const { return _testValue; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeDescriptor<RunnerFollowerSampleController>& /*d*/) {}

private:
    void ShowValue();

    int _testValue = 1;
    engine::Ref<engine::WorldText> _label;
};
