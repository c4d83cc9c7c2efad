#pragma once
// A floating notification standing in the world: a camera-facing label that rises and fades.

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

    static void Describe(engine::TypeDescriptor<FadingNotificationItemWorld>& d);

protected:
    void OnUpdate(float motionFactor) override;
    void PostStartNotification(const std::string& notificationText) override;
};
