/*
 * Moves a world label from From() to To() and fades it as the motion factor grows, adding a lift
 * that RaiseTo builds up and each new start clears.
 */
#include "ui/FadingNotificationItemWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"

void FadingNotificationItemWorld::Describe(engine::TypeDescriptor<FadingNotificationItemWorld>& d) {
    d.Base<FadingNotificationItemBase>();
    d.Field("text", &FadingNotificationItemWorld::text);
}

void FadingNotificationItemWorld::PostStartNotification(const std::string& notificationText) {
    if (engine::WorldText* label = text.get()) {
        label->text = notificationText;
        // A reused label starts opaque again, not at the fade its last run ended on.
        label->color.a = 1.0f;
    }
    _lift = 0.0f;
    transform().SetPosition(From());
}

void FadingNotificationItemWorld::OnUpdate(float motionFactor) {
    if (engine::WorldText* label = text.get()) label->color.a = 1.0f - motionFactor;
    // The lift is added on top of the path here, so an earlier raise is not undone by this
    // position write.
    transform().SetPosition(From() + (To() - From()) * motionFactor + glm::vec3(0.0f, _lift, 0.0f));
}

void FadingNotificationItemWorld::RaiseTo(float y) {
    glm::vec3 position = transform().position();
    // Written negated so that a NaN height also returns here.
    if (!(y > position.y)) return;
    // Raising from height 2 to 2.5 adds 0.5, which later updates keep.
    _lift += y - position.y;
    position.y = y;
    transform().SetPosition(position);
}
