#pragma once
// A floating notification on the notification canvas: a label that drifts and fades with its
// canvas group. Its rectangle is anchored at the container's pivot, so its anchored position is
// the container's local point.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "ui/FadingNotificationItemBase.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class FadingNotificationItemUI : public FadingNotificationItemBase {
public:
    // Authored.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    FadingNotificationCreator::CreationSpace Space() const override { return FadingNotificationCreator::CreationSpace::UI; }

    void Awake() override;

    static void Describe(engine::TypeDescriptor<FadingNotificationItemUI>& d);

protected:
    void OnUpdate(float motionFactor) override;
    void PostStartNotification(const std::string& notificationText) override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};
