/*
 * Runs one notification on game time: StartNotification stores the path and the completion, Update
 * feeds the eased progress to the subclass and ends the run.
 */
#include "ui/FadingNotificationItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

void FadingNotificationItemBase::Describe(engine::TypeDescriptor<FadingNotificationItemBase>& d) {
    d.Field("motionCurve", &FadingNotificationItemBase::motionCurve);
    d.Field("motionDuration", &FadingNotificationItemBase::motionDuration).Range(0, 60);
}

bool FadingNotificationItemBase::IsAlive() const { return gameObject().activeSelf(); }

void FadingNotificationItemBase::StartNotification(const glm::vec3& from, const glm::vec3& to, const std::string& text,
                                                   std::function<void()> onComplete) {
    _from = from;
    _to = to;
    _startTime = static_cast<float>(engine::Time::time());
    _onComplete = std::move(onComplete);
    // Comes last because the subclass may read From() and To() in it.
    PostStartNotification(text);
}

void FadingNotificationItemBase::Update() {
    const float elapsed = static_cast<float>(engine::Time::time()) - _startTime;
    // A duration of 0 still gets a frame at factor 1 if Update runs at the very start time.
    if (elapsed <= motionDuration) {
        const float t = motionDuration > 0.0f ? std::clamp(elapsed / motionDuration, 0.0f, 1.0f) : 1.0f;
        OnUpdate(std::clamp(engine::Easing::Evaluate(motionCurve, t), 0.0f, 1.0f));
        return;
    }
    // Taken out first: the completion may start this very item again.
    std::function<void()> onComplete = std::move(_onComplete);
    // A moved-from std::function may still hold something, so it is emptied explicitly. Switching
    // off before the call lets the completion get this item from the pool.
    _onComplete = nullptr;
    gameObject().SetActive(false);
    if (onComplete) onComplete();
}
