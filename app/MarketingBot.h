#pragma once
// What the headless bot does about ads and the no-ads purchase, as a player would: it watches
// each dummy ad for a second and then closes it or takes the reward (--ad-show), and with
// --purchase it taps the menu's no-ads button once after the first interstitial it sat through.
// It also counts the ads shown, for the level lines.

#include "AppOptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

namespace engine {
class Button;
class Scene;
}  // namespace engine

class MarketingBot {
public:
    using TapButton = std::function<void(engine::Button&)>;

    MarketingBot(engine::Scene& scene, const AppOptions& options, TapButton tap);
    ~MarketingBot();
    MarketingBot(const MarketingBot&) = delete;
    MarketingBot& operator=(const MarketingBot&) = delete;

    // One frame of the bot; true when an ad is on screen or the bot tapped, so nothing else
    // should touch the screen this frame. `inMenu`: the level waits in the menu.
    bool Act(bool inMenu);

    // {"interstitial":n,"rewarded":n}: the ads that appeared since the last call.
    nlohmann::ordered_json TakeAdsShown();
    // Starts counting the ads (Act does it too), for a session that only watches.
    void SubscribeOnce();

private:
    engine::Scene& _scene;
    const AppOptions& _options;
    TapButton _tap;
    bool _subscribed = false;
    std::uint64_t _interstitialToken = 0;
    std::uint64_t _rewardedToken = 0;
    int _interstitials = 0;
    int _rewarded = 0;
    int _interstitialsSatThrough = 0;
    bool _boughtNoAds = false;
    std::int64_t _adFrames = 0;
};
