/*
 * Turns a list of authored entries into panels on the road, then works out which panel a runner or
 * a bullet meets. BuildMathGateSubs must run before Initialize, as it fills the panel list that
 * Initialize sets up and that position lookups read. Between the two the gate has to be placed,
 * because a sliding gate takes its current position as home. From then on bullets go through
 * IncreaseGateValue, while a pass that consumes the gate goes through UseUp, which switches off
 * the trigger that IsUsedUp reads.
 */
#include "gates/MathGate.h"

#include "combat/Projectile.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/GameContent.h"
#include "game/TagsAndLayers.h"
#include "gates/MathGateTypeBase.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerLevelObjectTransform.h"
#include "utilities/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A passed gate sinks out of the way once the runner is through.
constexpr float SinkDelay = 0.2f;
constexpr float SinkDuration = 0.45f;
// 4 + 0.5 = 4.5 units, so a panel no taller than the trigger ends wholly below the level it stood
// on.
constexpr float SinkDepth = MathGate::TriggerHeight + 0.5f;

}  // namespace

void MathGate::MathGateData::Describe(engine::TypeDescriptor<MathGateData>& d) {
    d.Field("GateType", &MathGateData::GateType).TypeSelector<MathGateTypeBase>();
    d.Field("Operation", &MathGateData::Operation);
    d.Field("OperationNumber", &MathGateData::OperationNumber).Range(0, 1e6);
    d.Field("IsHidden", &MathGateData::IsHidden);
}

void MathGate::Describe(engine::TypeDescriptor<MathGate>& d) {
    d.Field("mathGateSubTemplate", &MathGate::mathGateSubTemplate).TemplateName().Required();
    d.Field("GateWidth", &MathGate::GateWidth).Range(0.1, 100);
    d.Field("IsMoving", &MathGate::IsMoving);
    d.Field("moveSpeed", &MathGate::moveSpeed).Range(0.1, 10);
    d.Field("MathGateDatas", &MathGate::MathGateDatas).Required();
}

RunnerLevelObjectTransform* MathGate::GetRunnerLevelObjectTransform() {
    if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform.Reset(GetComponent<RunnerLevelObjectTransform>());
    return _runnerLevelObjectTransform.get();
}

// False until Initialize has run, because before that a missing trigger only means it has not been
// made yet.
bool MathGate::IsUsedUp() const {
    const engine::BoxCollider* trigger = _boxTrigger.get();
    return _isInitialized && (!trigger || !trigger->enabled());
}

void MathGate::BuildMathGateSubs() {
    if (MathGateDatas.empty()) {
        engine::Log::Warning("math gate \"{}\" has no MathGateDatas: it stands without panels", gameObject().name());
        return;
    }
    const GameContent* content = GameContent::Active();
    if (mathGateSubTemplate.empty() || !content) return;
    // The gate's children are counted as its panels, so another kind of child would be taken for
    // one. Surplus children must go at once: the loop below reads ChildCount again each time and
    // would not end if the removal were put off.
    const std::size_t count = MathGateDatas.size();
    while (transform().ChildCount() > count) scene().DestroyImmediate(transform().GetChild(0)->gameObject());
    while (transform().ChildCount() < count) {
        if (!content->Templates().Instantiate(mathGateSubTemplate, scene(), &transform())) return;
    }
    _mathGateSubs.clear();
    for (MathGateSub* panel : gameObject().GetComponentsInChildren<MathGateSub>(true)) _mathGateSubs.emplace_back(panel);
    if (_mathGateSubs.size() < count) {
        engine::Log::Error("math gate \"{}\": the template \"{}\" holds no MathGateSub", gameObject().name(),
                           mathGateSubTemplate);
    }
    const float total = TotalWidth();
    const float n = static_cast<float>(count);
    // Bounded by both counts, as the template may hold no panel component or several.
    for (std::size_t i = 0; i < std::min(count, _mathGateSubs.size()); ++i) {
        MathGateSub& panel = *_mathGateSubs[i];
        const MathGateData& data = MathGateDatas[i];
        panel.GateType = data.GateType;
        panel.Operation = data.Operation;
        panel.OperationNumber = data.OperationNumber;
        panel.IsHidden = data.IsHidden;
        panel.gateWidth = GateWidth;
        // The centre of slot i, measured from the gate's middle. Three panels of width 4 give a
        // total of 12 and centres at (1/6 - 1/2) * 12 = -4, then 0 and 4.
        const float x = ((2.0f * static_cast<float>(i) + 1.0f) / (2.0f * n) - 0.5f) * total;
        panel.transform().SetLocalPositionAndRotation({x, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        panel.LayoutPanel();
    }
    if (RunnerLevelObjectTransform* placed = GetRunnerLevelObjectTransform()) placed->objectWidth = total;
}

void MathGate::Initialize() {
    // Bullets and the character find gates by this layer.
    gameObject().SetLayer(TagsAndLayers::MathGateLayerIndex());
    for (const engine::Ref<MathGateSub>& panel : _mathGateSubs) {
        if (panel) panel->Initialize();
    }
    if (!MathGateDatas.empty()) {
        // An earlier trigger is reused, so a second Initialize resizes it and switches it on again
        // instead of adding another.
        engine::BoxCollider* trigger = _boxTrigger.get();
        if (!trigger) trigger = &gameObject().AddComponent<engine::BoxCollider>();
        trigger->SetSize({TotalWidth(), TriggerHeight, TriggerDepth});
        trigger->SetCenter({0.0f, TriggerHeight * 0.5f, 0.0f});
        trigger->SetIsTrigger(true);
        trigger->SetEnabled(true);
        _boxTrigger.Reset(trigger);
    }
    if (IsMoving) StartHorizontalMove();
    _isInitialized = true;
}

// Works in the gate's own space, so it holds while the gate slides or is turned. With two panels
// of width 4, local x = 1 gives t = 5/8, t * n = 1.25 and panel 1; x = 4 gives t = 1 and index 2,
// which the clamp brings back to 1. Null when the gate has no panels.
MathGateSub* MathGate::GetMathGateSubForPosition(const glm::vec3& position) const {
    if (_mathGateSubs.empty()) return nullptr;
    if (_mathGateSubs.size() == 1) return _mathGateSubs.front().get();
    const float total = TotalWidth();
    const float n = static_cast<float>(_mathGateSubs.size());
    const glm::vec3 local = transform().InverseTransformPoint(position);
    const float t = total > 0.0f ? std::clamp((local.x + total * 0.5f) / total, 0.0f, 1.0f) : 0.0f;
    const int index = std::clamp(static_cast<int>(std::floor(t * n)), 0, static_cast<int>(_mathGateSubs.size()) - 1);
    return _mathGateSubs[static_cast<std::size_t>(index)].get();
}

// A panel is ours only if it is the very object in the list. Both refusals come before UseUp, so a
// foreign or hidden panel leaves the trigger on.
float MathGate::ApplyOperationForMathGateSub(MathGateSub& mathGateSub, float inputValue, bool consumeGate) {
    const bool ours = std::any_of(_mathGateSubs.begin(), _mathGateSubs.end(),
                                  [&](const engine::Ref<MathGateSub>& panel) { return panel.get() == &mathGateSub; });
    if (!ours || mathGateSub.IsHidden) return inputValue;
    if (consumeGate) UseUp(mathGateSub);
    return mathGateSub.ApplyOperation(inputValue);
}

float MathGate::ApplyOperationForPosition(const glm::vec3& position, float inputValue, bool consumeGate) {
    MathGateSub* panel = GetMathGateSubForPosition(position);
    if (!panel) return inputValue;
    if (consumeGate) UseUp(*panel);
    return panel->ApplyOperation(inputValue);
}

// One trigger serves the whole gate, so all its panels sink, not just the passed one. The tween
// moves each panel's local height while a slide moves the gate object, so the two do not fight
// over one transform. InBack draws back a little before the drop.
void MathGate::UseUp(MathGateSub& passed) {
    passed.DoFeedback();
    if (engine::BoxCollider* trigger = _boxTrigger.get()) trigger->SetEnabled(false);
    for (const engine::Ref<MathGateSub>& panel : _mathGateSubs) {
        if (!panel) continue;
        engine::Tweens::LocalMoveAxis(panel->transform(), engine::Tweens::Axis::Y, -SinkDepth, SinkDuration)
            .SetDelay(SinkDelay)
            .SetEase(engine::Ease::InBack)
            .SetLink(panel->gameObject());
    }
}

void MathGate::IncreaseGateValue(const glm::vec3& position, float inputValue) {
    MathGateSub* panel = GetMathGateSubForPosition(position);
    if (!panel) return;
    // The absolute value keeps a negative input from counting as a loss.
    panel->IncreaseGateValue(std::abs(inputValue));
    panel->DoLightFeedback();
    AudioManager::PlaySound(SoundID::ProjectileHit, false);
}

ProjectileHitOutcome MathGate::TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& /*hit*/) {
    IncreaseGateValue(projectile.transform().position(), projectile.GetProjectileDamage());
    return {true, false};
}

// Needs the gate already placed. Without a level, roads or a positive moveSpeed the gate stays
// still, and the speed check also keeps the leg times below from dividing by zero.
void MathGate::StartHorizontalMove() {
    RunnerLevelObjectTransform* placed = GetRunnerLevelObjectTransform();
    RunnerLevel* level = placed ? placed->ParentRunnerLevel() : nullptr;
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!roads || roads->Roads().empty() || moveSpeed <= 0.0f) return;
    const float roadWidth = roads->GetRoadPoint(placed->roadDistance, 0.0f).RoadWidth;
    // The share of the road's width that the gate covers; a road width of 0 counts as fully
    // covered and so stops the slide.
    const float b = roadWidth > 0.0f ? TotalWidth() / roadWidth : 1.0f;
    // A gate as wide as the road has nowhere to go.
    if (b >= 1.0f) return;
    // A gate 8 wide on a road 10 wide has b = 0.8, so it slides between offsets -0.2 and 0.2,
    // heading first for the side it stands on.
    const float nearSide = placed->roadOffset >= 0.0f ? 1.0f - b : b - 1.0f;
    const glm::vec3 home = transform().position();
    const glm::vec3 first = roads->GetRoadPoint(placed->roadDistance, nearSide).Position;
    const glm::vec3 second = roads->GetRoadPoint(placed->roadDistance, -nearSide).Position;
    engine::Sequence slide = engine::Tweens::CreateSequence();
    glm::vec3 from = home;
    // Each leg's time is its length over moveSpeed, so 3 units at speed 2 take 1.5 seconds and the
    // pace stays even. The last leg ends at home, where the first began, so a restart does not
    // jump.
    for (const glm::vec3& to : {first, home, second, home}) {
        slide.Append(engine::Tweens::Move(transform(), to, glm::distance(from, to) / moveSpeed).SetEase(engine::Ease::Linear));
        from = to;
    }
    slide.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
}
