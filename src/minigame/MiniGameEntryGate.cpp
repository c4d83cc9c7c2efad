/*
 * Keeps the fill on display apart from the fill aimed for: callers set the target, and Update
 * moves the bar once Initialize has run. FadeOut leaves the gate's end to a tween, which destroys
 * the game object on completion.
 */
#include "minigame/MiniGameEntryGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "minigame/WorldFadeGroup.h"
#include "minigame/WorldFillBar.h"

#include <algorithm>

namespace {

constexpr float BlockerDepth = 0.15f;

}  // namespace

void MiniGameEntryGate::Describe(engine::TypeDescriptor<MiniGameEntryGate>& d) {
    d.Field("canvasSize", &MiniGameEntryGate::canvasSize);
    d.Field("canvasGroup", &MiniGameEntryGate::canvasGroup);
    d.Field("progressBarImage", &MiniGameEntryGate::progressBarImage);
    d.Field("levelText", &MiniGameEntryGate::levelText);
    d.Field("projectileBlockerBox", &MiniGameEntryGate::projectileBlockerBox);
    d.Field("fadeOutDuration", &MiniGameEntryGate::fadeOutDuration).Range(0, 10);
}

void MiniGameEntryGate::Initialize() {
    if (engine::BoxCollider* box = projectileBlockerBox.get()) {
        box->SetSize({canvasSize.x, canvasSize.y, BlockerDepth});
        // Raising the centre by half the height puts the box's bottom at the object's origin: at
        // the default height of 2.5 the centre is 1.25 and the box spans 0 to 2.5.
        box->SetCenter({0.0f, canvasSize.y * 0.5f, 0.0f});
    }
    _fillTarget = 0.0f;
    if (WorldFillBar* bar = progressBarImage.get()) bar->SetFillAmount(0.0f);
    _isInitialized = true;
}

void MiniGameEntryGate::SetText(const std::string& text) {
    if (engine::WorldText* label = levelText.get()) label->text = text;
}

void MiniGameEntryGate::UpdateProgressBarImageFillAmount(float fillAmount) { _fillTarget = std::clamp(fillAmount, 0.0f, 1.0f); }

void MiniGameEntryGate::Update() {
    WorldFillBar* bar = progressBarImage.get();
    if (!_isInitialized || !bar) return;
    const float fill = bar->FillAmount();
    if (fill <= _fillTarget) {
        // The clamp keeps a long frame from overshooting. With speed 10 and a 0.02 s frame the
        // share is 0.2, so a bar at 0 with target 0.5 moves to 0.1.
        bar->SetFillAmount(fill + (_fillTarget - fill) * std::clamp(_fillSpeed * engine::Time::deltaTime(), 0.0f, 1.0f));
    } else {
        bar->SetFillAmount(_fillTarget);
    }
}

void MiniGameEntryGate::FadeOut() {
    // A second call must not start a second tween that destroys the same gate.
    if (_fading) return;
    _fading = true;
    // The callbacks run on later frames, so they hold Refs and test them before use.
    engine::Ref<WorldFadeGroup> group(canvasGroup.get());
    engine::Ref<engine::GameObject> self(&gameObject());
    // Starting at the present alpha avoids a jump; without a group the tween still runs and serves
    // as the delay before destruction.
    const float from = group ? group->Alpha() : 1.0f;
    engine::Tweens::Float(from, 0.0f, fadeOutDuration, [group](float alpha) {
        if (group) group->SetAlpha(alpha);
    })
        .SetEase(engine::Ease::OutCubic)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (engine::GameObject* gate = self.get()) gate->scene().Destroy(*gate);
        });
}
