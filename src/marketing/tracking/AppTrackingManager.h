#pragma once
// The hook for milestone events towards attribution and tracking services: minutes played,
// levels completed, interstitials and rewarded ads watched. This game ships no tracking
// adapter, so the milestone operations do nothing and the manager stays Working; the tables
// and the adapter list stand ready for adapters to come.

#include "marketing/ManagerBase.h"
#include "marketing/tracking/AppTrackingPlatformBase.h"
#include "marketing/tracking/EventInfo.h"

#include <map>
#include <memory>
#include <vector>

namespace VantorGames::Marketing::AppTracking {

class AppTrackingManager : public ManagerBase {
public:
    // Milestone value -> event; never filled in this game.
    using EventInfoTable = std::map<int, EventInfo>;

    EventInfoTable TimeSpentEventInfoTable;
    EventInfoTable LevelCompleteEventInfoTable;
    EventInfoTable InterstitialWatchedEventInfoTable;
    EventInfoTable RewardedWatchedEventInfoTable;

    const std::vector<std::unique_ptr<AppTrackingPlatformBase>>& AppTrackingPlatforms() const { return _platforms; }

    // Do nothing without adapters.
    void SendTimeSpentEvent(int /*totalPlayTimeInMinutes*/) {}
    void SendLevelCompleteEvent(int /*readableLevelIndex*/) {}
    void SendInterstitialWatchedEvent(int /*interstitialWatchedCount*/) {}
    void SendRewardedWatchedEvent(int /*rewardedWatchedCount*/) {}
    // Whether an event of the table was sent; never, without adapters.
    bool TrySendEventFromInfoTable(const EventInfoTable& /*table*/, int /*eventValue*/) { return false; }

protected:
    void OnInitialize() override;

private:
    void Platform_OnInitializeStatusChanged(ProcessStatus status);

    std::vector<std::unique_ptr<AppTrackingPlatformBase>> _platforms;
};

}  // namespace VantorGames::Marketing::AppTracking
