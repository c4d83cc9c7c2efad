#pragma once
// A hand that shows a drag: it appears, presses (a tap flash grows under the finger), slides to
// `dropTarget`, lets go, and raises OnCycleComplete; then it does it again, for as long as the
// widget is switched on. Switching it off stops it; switching it on starts it afresh from the
// widget's own place.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class TutorialDragDropWidget : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> tapImage;
    // Where the hand drags to; the gameplay panel places it.
    engine::Ref<engine::GameObject> dropTarget;
    float pauseTime = 0.5f;
    float tapAnimationTime = 0.25f;
    float moveAnimationTime = 0.5f;

    engine::RectTransform& RectTransform();

    engine::Event<> OnCycleComplete;

    void OnEnable() override;
    void OnDisable() override;
    // The tap flash stays under the finger.
    void LateUpdate() override;
    void OnDestroy() override { OnCycleComplete.Clear(); }

    static void Describe(engine::TypeDescriptor<TutorialDragDropWidget>& d);

private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Sequence _tutorialSequence;
};
