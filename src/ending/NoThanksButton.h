#pragma once
// The quiet way out of an offer: a button that is invisible when its offer appears and fades in
// after a delay (fully visible and usable after fadeInDelay + fadeInDuration seconds of game
// time), so the offer is seen first.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class NoThanksButton : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::CanvasGroup> parentCanvasGroup;
    bool playFadeInOnEnable = false;
    float fadeInDelay = 1.0f;
    float fadeInDuration = 1.0f;

    // Invisible and unusable now; fades in from now on.
    void PlayFadeIn();
    // The button's own switch; the fade decides the rest.
    void SetInteractable(bool interactable);

    bool IsFadeInAnimationActive() const { return _isFadeInAnimationActive; }
    engine::Button* Button();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<NoThanksButton>& d);

private:
    engine::Ref<engine::Button> _button;
    bool _isFadeInAnimationActive = false;
    float _fadeInAnimationStartTime = 0.0f;
};
