#pragma once
// The door to advertisements. Until the ad platforms arrive every rewarded request is granted
// at once, so the features that pay for a rewarded ad can be played through.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace VantorGames::Marketing::Ads {

enum class InterstitialAdSource : std::int32_t { InLevel = 0, LevelComplete = 1, LevelFail = 2, Restart = 3, InMeta = 4, InSideLoop = 5, Other = 6 };
enum class RewardedAdCategory : std::int32_t { Upgrade = 0, Cosmetic = 1, Booster = 2, Income = 3, Gatcha = 4, Level = 5, Other = 6 };
enum class RewardedAdSource : std::int32_t { NormalLevel = 0, Shop = 1, SpecialLevel = 2, Meta = 3, IapStore = 4, LiveEvent = 5, Other = 6 };

class AdsManager : public engine::Component {
public:
    bool CanShowRewardedAd() const { return true; }
    // onComplete(rewardEarned) is called exactly once; it may be absent.
    void ShowRewarded(RewardedAdCategory /*category*/, RewardedAdSource /*source*/, const std::string& /*origin*/,
                      std::function<void(bool)> onComplete) {
        if (onComplete) onComplete(true);
    }

    engine::Event<bool> OnRewardedReadyStateChanged;
};

}  // namespace VantorGames::Marketing::Ads
