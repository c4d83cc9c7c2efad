/*
 * Gathers the level's gates and takes them through their steps in order. The list is rebuilt from
 * the children at set-up and at each refresh, and the other methods work on that list.
 */
#include "gates/MathGateManager.h"

#include "engine/core/GameObject.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <algorithm>

void MathGateManager::Describe(engine::TypeDescriptor<MathGateManager>&) {}

void MathGateManager::GetMathGatesFromTransform() {
    _mathGates.clear();
    for (engine::Transform* child : transform().children()) {
        MathGate* gate = child->gameObject().GetComponent<MathGate>();
        if (!gate) continue;
        if (std::find(_mathGates.begin(), _mathGates.end(), gate) != _mathGates.end()) continue;
        _mathGates.emplace_back(gate);
    }
}

void MathGateManager::PlaceMathGates() {
    for (const engine::Ref<MathGate>& ref : _mathGates) {
        MathGate* gate = ref.get();
        if (!gate) continue;
        // Built first: the placement keeps the whole width of the panels on the road.
        gate->BuildMathGateSubs();
        if (RunnerLevelObjectTransform* placed = gate->GetRunnerLevelObjectTransform()) placed->UpdateTransform();
    }
}

// Each gate is set up only after it is built and placed: its Initialize walks the built panels,
// and a slide starts from the placed position.
void MathGateManager::OnInitialize() {
    GetMathGatesFromTransform();
    PlaceMathGates();
    for (const engine::Ref<MathGate>& gate : _mathGates) {
        if (gate) gate->Initialize();
    }
}

// Does not call Initialize on the gates, so their triggers and running slides are not set up a
// second time.
void MathGateManager::OnLevelRefresh(RunnerLevel&) {
    GetMathGatesFromTransform();
    PlaceMathGates();
}

void MathGateManager::UpdateMathGateLimits() {
    for (const engine::Ref<MathGate>& gate : _mathGates) {
        if (!gate) continue;
        for (const engine::Ref<MathGateSub>& panel : gate->MathGateSubs()) {
            // Panels switched off in the scene are passed over and get no new limit here.
            if (panel && panel->gameObject().activeInHierarchy()) panel->UpdateLimit();
        }
    }
}

int MathGateManager::UsedUpGateCount() const {
    return static_cast<int>(std::count_if(_mathGates.begin(), _mathGates.end(),
                                          [](const engine::Ref<MathGate>& gate) { return gate && gate->IsUsedUp(); }));
}
