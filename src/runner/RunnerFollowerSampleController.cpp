/*
 * Keeps a whole number that gates change on trigger contact and rewrites the floating label after
 * each change, so the two agree.
 */
#include "runner/RunnerFollowerSampleController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "game/TagsAndLayers.h"
#include "gates/MathGate.h"

#include <algorithm>
#include <cmath>
#include <string>

void RunnerFollowerSampleController::Awake() {
    // A label already on the object keeps its own size and outline; only one created here gets
    // these values.
    engine::WorldText* label = GetComponent<engine::WorldText>();
    if (!label) {
        label = &gameObject().AddComponent<engine::WorldText>();
        label->fontSize = 1.2f;
        label->outlineWidth = 0.08f;
    }
    _label.Reset(label);
    ShowValue();
}

void RunnerFollowerSampleController::Initialize() {
    _testValue = 1;
    ShowValue();
}

// NaN fails the comparison and becomes 0, as does -3; 7.9 becomes 7.
void RunnerFollowerSampleController::ApplyGateResult(float result) {
    // Limited first: a runaway gate chain (or a NaN) must not overflow the integer.
    const float value = result > 0.0f ? std::min(result, 2.0e9f) : 0.0f;
    _testValue = static_cast<int>(std::floor(value));
    ShowValue();
}

void RunnerFollowerSampleController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != TagsAndLayers::MathGateLayerIndex()) return;
    // The collider touched may sit on a child of the gate, hence the search upwards.
    if (MathGate* gate = other.gameObject().GetComponentInParent<MathGate>()) {
        ApplyGateResult(gate->ApplyOperationForPosition(transform().position(), static_cast<float>(_testValue), true));
    }
}

void RunnerFollowerSampleController::ShowValue() {
    // Before Awake there is no label; the value is still kept, and Awake shows it.
    if (engine::WorldText* label = _label.get()) label->text = std::to_string(_testValue);
}
