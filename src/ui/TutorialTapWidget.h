#pragma once
// A hand that shows a tap, over and over while the widget is switched on: it presses, a flash
// bursts under the finger and grows as it fades, the hand lifts, a pause, again. Switching the
// widget off stops it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Kelvane::UI::Widgets {

class TutorialTapWidget : public engine::Component {
public:
    static constexpr float PressedHandScale = 0.8f;
    static constexpr float TapBurstScale = 2.0f;

    // Authored.
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> tapImage;
    float pauseTime = 0.25f;
    float animationTime = 0.5f;

    engine::RectTransform& RectTransform();
    bool IsAnimating() const { return _tutorialSequence.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;
    // The flash stays under the finger.
    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<TutorialTapWidget>& d);

private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Sequence _tutorialSequence;
};

}  // namespace Kelvane::UI::Widgets
