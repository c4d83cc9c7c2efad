#pragma once
// What an attribution or tracking adapter does with a milestone event. No adapter exists in this
// game yet; the app-tracking manager is ready for them.

#include "marketing/PlatformBase.h"
#include "marketing/tracking/EventInfo.h"

namespace VantorGames::Marketing::AppTracking {

class AppTrackingPlatformBase : public PlatformBase {
public:
    virtual void SendEvent(const EventInfo& eventInfo) = 0;
};

}  // namespace VantorGames::Marketing::AppTracking
