#pragma once
// The marketing layer's settings: which ads may show and how often, the dummy ads' fake load
// times, the rate-us prompt's conditions and the layer's log level. Authored in
// content/configs/marketing_configs.json; at start-up the marketing manager makes a run-time copy,
// overlays it once with remote values (every field, by its name) and puts it in force as
// Instance. Defaults on construction are the values of an asset nobody edited.

#include "engine/reflect/TypeDescriptor.h"

#include <filesystem>
#include <memory>

namespace VantorGames::Marketing {

class MarketingConfigs {
public:
    MarketingConfigs() = default;
    MarketingConfigs(const MarketingConfigs&) = default;
    MarketingConfigs& operator=(const MarketingConfigs&) = default;
    // The Instance goes with its object, so a torn-down game never leaves it dangling.
    ~MarketingConfigs();

    // The configuration in force, or null until one is put in force.
    static MarketingConfigs* Instance();
    // Puts this object in force.
    void Initialize();
    // Overlays every field with its remote value; once per object.
    void ApplyRemoteConfig();
    // Not a remote setting itself.
    bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }

    // Loads the authored asset strictly; throws engine::ContentError naming file and path.
    static MarketingConfigs LoadAuthored(const std::filesystem::path& path);

    bool IsAllAdsBlocked = false;
    bool IsBannerAdsEnabled = true;
    bool IsInterstitialAdsEnabled = true;
    // Seconds of real time after any ad before the next interstitial.
    float InterstitialSafeDuration = 30;
    bool InterstitialAutoShowAtLevelFinish = false;
    int InterstitialFirstLevelToDisplay = 2;
    // Every n-th level of a session; 0 never.
    int InterstitialLevelFrequency = 1;
    bool IsRewardedAdsEnabled = true;
    // Rewarded requests succeed without an ad.
    bool IsRewardedAdsBypassed = false;
    float BannerDummyFakeLoadDuration = 3;
    float RewardedDummyFakeLoadDuration = 4;
    bool EnableRateUsPopup = true;
    int RateUsPopupRequiredLifetimeLevel = 5;
    int RateUsPopupRequiredSessionLevel = 2;
    // Read by nothing: receipts are not verified in this game.
    bool EnableVerificationForIAP = false;
    // A LogLevel value (0 none, 1 errors, 2 warnings, 4 info, 8 debug).
    int MarketingManagerLogLevel = 1;
    // The dummy ad adapter (full-screen stand-in panels) instead of the publisher's, whose SDK
    // shows its ads on its own and never reports an ad of ours as ready.
    bool UseDummyAdPlatform = false;

    static void Describe(engine::TypeDescriptor<MarketingConfigs>& d);

private:
    bool _isRemoteConfigApplied = false;
};

}  // namespace VantorGames::Marketing
