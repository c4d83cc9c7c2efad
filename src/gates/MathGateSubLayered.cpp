/*
 * Lets a panel's wall soak up hits before they reach the number. Initialize builds the wall object
 * under the panel and sets _currentHealth; IncreaseGateValue then spends each hit on it, through
 * the container's layers or by plain subtraction when there is no container, and passes the excess
 * to MathGateSub. DoFeedback clears what is left in one go. Changes of health end in
 * SetProgressBar, which tweens the fill from the starting value Initialize recorded, so Initialize
 * has to run first.
 */
#include "gates/MathGateSubLayered.h"

#include "combat/CombatConfigs.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/GameContent.h"
#include "gates/MathGateFillBar.h"
#include "gates/MathGateLayerObjectContainer.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr float ProgressDuration = 0.2f;

}  // namespace

void MathGateSubLayered::Describe(engine::TypeDescriptor<MathGateSubLayered>& d) {
    d.Base<MathGateSub>();
    d.Field("fillImage", &MathGateSubLayered::fillImage);
    d.Field("healthBar", &MathGateSubLayered::healthBar);
    // Initialize instantiates this template whatever the health is, so a panel with health 0 names
    // one too.
    d.Field("mineContainerTemplate", &MathGateSubLayered::mineContainerTemplate).TemplateName().Required();
    d.Field("health", &MathGateSubLayered::health).Range(0, 1e6);
}

void MathGateSubLayered::Initialize() {
    MathGateSub::Initialize();
    const float maxHealth = CombatConfigs::Get().MathGateLayeredMaxHealth;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    _currentHealth = std::clamp(health, 0.0f, std::max(maxHealth, 0.0f));
    const GameContent* content = GameContent::Active();
    engine::GameObject* wall =
        content ? content->Templates().Instantiate(mineContainerTemplate, scene(), &transform()) : nullptr;
    auto* container = wall ? wall->GetComponent<MathGateLayerObjectContainer>() : nullptr;
    // A wall without the component is logged and kept; with no container, hits fall back to plain
    // subtraction.
    if (wall && !container) {
        engine::Log::Error("layered gate panel \"{}\": \"{}\" holds no MathGateLayerObjectContainer",
                           gameObject().name(), mineContainerTemplate);
    }
    if (wall) wall->transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    _activeContainer.Reset(container);
    if (container) container->Initialize(maxHealth, _currentHealth);
    // The authored fill counts as a full bar, so start and travel are equal and a broken wall ends
    // at fill 0. A start of 0.8 with a quarter of the wall broken gives 0.8 - 0.8 * 0.25 = 0.6.
    if (MathGateFillBar* fill = fillImage.get()) {
        _healthBarStartPosX = fill->FillAmount();
        _healthBarLength = _healthBarStartPosX;
    }
    // Comes after the start values are recorded, because the tween's target is worked out from
    // them. For health 0 this call hides the bar.
    SetProgressBar(0.0f);
}

// Without a container, a wall at 10 hit for 15 drops to 0 and the number gets 5; a hit of exactly
// 10 breaks the wall and gives the number nothing.
void MathGateSubLayered::IncreaseGateValue(float inputValue) {
    // For float, min() is the smallest positive normal value, so this asks whether the wall is
    // used up.
    if (_currentHealth <= std::numeric_limits<float>::min()) {
        MathGateSub::IncreaseGateValue(inputValue);
        return;
    }
    float left = _currentHealth;
    float remaining = inputValue - left;
    bool brokeThrough = false;
    if (MathGateLayerObjectContainer* container = _activeContainer.get()) {
        brokeThrough = container->RemoveLayers(inputValue, left, remaining);
    } else {
        left = std::max(left - inputValue, 0.0f);
        brokeThrough = remaining > 0.000001f;
    }
    if (brokeThrough) MathGateSub::IncreaseGateValue(remaining);
    _currentHealth = left;
    // _currentHealth was clamped from health, so a wall still standing means health is above 0 and
    // the division holds.
    SetProgressBar((health - left) / health);
}

void MathGateSubLayered::DoFeedback() {
    MathGateSub::DoFeedback();
    MathGateLayerObjectContainer* container = _activeContainer.get();
    if (!container || container->AllLayersRemoved()) return;
    float left = _currentHealth;
    float remaining = 0.0f;
    // The remainder is dropped: smashing the wall by crossing adds nothing to the number here.
    container->RemoveLayers(left, left, remaining);
    _currentHealth = 0.0f;
    SetProgressBar(1.0f);
}

void MathGateSubLayered::SetProgressBar(float percent) {
    if (health <= 0.0f) {
        if (engine::GameObject* bar = healthBar.get()) bar->SetActive(false);
        return;
    }
    MathGateFillBar* fill = fillImage.get();
    if (!fill) return;
    // Called before FillAmount is read, so the new tween starts from the fill the earlier one
    // leaves behind.
    _progressTween.Complete(false);
    // The callbacks run later, so they hold Refs and test them instead of keeping raw pointers.
    engine::Ref<MathGateFillBar> ref(fill);
    engine::Ref<engine::GameObject> bar = healthBar;
    _progressTween = engine::Tweens::Float(fill->FillAmount(), _healthBarStartPosX - _healthBarLength * percent,
                                           ProgressDuration,
                                           [ref](float amount) {
                                               if (ref) ref->SetFillAmount(amount);
                                           })
                         .SetId(std::to_string(gameObject().InstanceID()) + "GateProgress")
                         .SetLink(gameObject())
                         .OnComplete([bar, percent] {
                             // Hiding waits for the tween to end, so the bar is seen to run empty
                             // first.
                             if (percent >= 1.0f && bar) bar->SetActive(false);
                         });
}
