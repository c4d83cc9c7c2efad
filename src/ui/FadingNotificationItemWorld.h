#pragma once
// A floating notification standing in the world: a camera-facing label that rises and fades.
// Its fade is the label's alpha only, so the text is laid out once per notification.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "ui/FadingNotificationItemBase.h"

namespace engine {
class WorldText;
}

class FadingNotificationItemWorld : public FadingNotificationItemBase {
public:
    // Authored.
    engine::Ref<engine::WorldText> text;

    FadingNotificationCreator::CreationSpace Space() const override { return FadingNotificationCreator::CreationSpace::World; }

    // Lifts it, and the rest of its way, so that it stands at least at height `y` (the creator
    // stacks texts with it); never lowers it.
    void RaiseTo(float y);

    static void Describe(engine::TypeDescriptor<FadingNotificationItemWorld>& d);

protected:
    void OnUpdate(float motionFactor) override;
    void PostStartNotification(const std::string& notificationText) override;

private:
    float _lift = 0.0f;  // world units above its own way
};
