/*
 * Shows a notification on the canvas by moving the anchored position of its own rect, found in
 * Awake, and fading its group. Text, group and rect are each optional.
 */
#include "ui/FadingNotificationItemUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void FadingNotificationItemUI::Describe(engine::TypeDescriptor<FadingNotificationItemUI>& d) {
    d.Base<FadingNotificationItemBase>();
    d.Field("text", &FadingNotificationItemUI::text);
    d.Field("canvasGroup", &FadingNotificationItemUI::canvasGroup);
}

void FadingNotificationItemUI::Awake() { _rectTransform.Reset(&engine::RectTransform::Of(gameObject())); }

// A reused item still has the low alpha and the end position of its last run, so both are set back
// before the first OnUpdate.
void FadingNotificationItemUI::PostStartNotification(const std::string& notificationText) {
    if (engine::Text* label = text.get()) label->SetText(notificationText);
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1.0f);
    if (engine::RectTransform* rect = _rectTransform.get()) rect->SetAnchoredPosition(glm::vec2(From()));
}

void FadingNotificationItemUI::OnUpdate(float motionFactor) {
    if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1.0f - motionFactor);
    if (engine::RectTransform* rect = _rectTransform.get()) {
        rect->SetAnchoredPosition(glm::vec2(From() + (To() - From()) * motionFactor));
    }
}
