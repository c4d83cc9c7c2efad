/*
 * Fades a button's canvas group in after a delay, measured against game time. PlayFadeIn hides the
 * group and notes the start time; Update then derives the alpha from the time passed and makes the
 * group usable when the fade is complete. Awake merely hides the group, so a fade still has to be
 * started, by OnEnable or by a caller.
 */
#include "ending/NoThanksButton.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

void NoThanksButton::Describe(engine::TypeDescriptor<NoThanksButton>& d) {
    d.Field("parentCanvasGroup", &NoThanksButton::parentCanvasGroup);
    d.Field("playFadeInOnEnable", &NoThanksButton::playFadeInOnEnable);
    d.Field("fadeInDelay", &NoThanksButton::fadeInDelay).Range(0, 60);
    d.Field("fadeInDuration", &NoThanksButton::fadeInDuration).Range(0, 60);
}

engine::Button* NoThanksButton::Button() {
    if (!_button) _button.Reset(GetComponent<engine::Button>());
    return _button.get();
}

void NoThanksButton::Awake() {
    engine::CanvasGroup* group = parentCanvasGroup.get();
    // With no fade duration the group keeps its authored look until PlayFadeIn is called.
    if (!group || fadeInDuration <= 0.0f) return;
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
}

void NoThanksButton::OnEnable() {
    if (playFadeInOnEnable) PlayFadeIn();
}

void NoThanksButton::PlayFadeIn() {
    if (engine::CanvasGroup* group = parentCanvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
    }
    _fadeInAnimationStartTime = static_cast<float>(engine::Time::time());
    _isFadeInAnimationActive = true;
}

void NoThanksButton::SetInteractable(bool interactable) {
    if (engine::Button* button = Button()) button->SetInteractable(interactable);
}

void NoThanksButton::Update() {
    if (!_isFadeInAnimationActive) return;
    const float elapsed = static_cast<float>(engine::Time::time()) - _fadeInAnimationStartTime - fadeInDelay;
    // With a delay and duration of 1, 1.5 seconds after the start gives elapsed 0.5 and alpha 0.5.
    // During the delay t is negative and is clamped to 0. A zero duration avoids the division and
    // jumps from 0 to 1 once the delay is over.
    const float t = fadeInDuration > 0.0f ? elapsed / fadeInDuration : (elapsed >= 0.0f ? 1.0f : 0.0f);
    engine::CanvasGroup* group = parentCanvasGroup.get();
    if (group) group->SetAlpha(std::clamp(t, 0.0f, 1.0f));
    if (t < 1.0f) return;
    if (group) group->SetInteractable(true);
    _isFadeInAnimationActive = false;
}

void NoThanksButton::OnDestroy() {
    if (engine::Button* button = Button()) button->onClick.Clear();
}
