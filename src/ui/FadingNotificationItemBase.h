#pragma once
// One floating notification ("+10" over a broken block): it moves from one point to another
// along its motion curve over motionDuration seconds of game time, fading out as it goes, then
// calls its completion once and switches itself off, ready to be reused.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Easing.h"
#include "ui/FadingNotificationCreator.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

class FadingNotificationItemBase : public engine::Component {
public:
    // Authored: how far along the way the item is at each moment (0 at the start, 1 at the end).
    engine::Ease motionCurve = engine::Ease::OutCubic;
    float motionDuration = 1.0f;

    // Shows `text` at `from` and starts the motion toward `to`.
    void StartNotification(const glm::vec3& from, const glm::vec3& to, const std::string& text,
                           std::function<void()> onComplete);
    bool IsAlive() const;
    virtual FadingNotificationCreator::CreationSpace Space() const = 0;

    void Update() override;

    static void Describe(engine::TypeDescriptor<FadingNotificationItemBase>& d);

protected:
    // `motionFactor` runs from 0 to 1 over the motion.
    virtual void OnUpdate(float motionFactor) = 0;
    virtual void PostStartNotification(const std::string& text) = 0;

    const glm::vec3& From() const { return _from; }
    const glm::vec3& To() const { return _to; }

private:
    glm::vec3 _from{0.0f};
    glm::vec3 _to{0.0f};
    float _startTime = 0.0f;
    std::function<void()> _onComplete;
};
