#pragma once
// The ad adapter of the publisher's SDK. That SDK shows interstitials and the banner on its own,
// so the adapter only says so: it makes no request, never reports an interstitial or rewarded ad
// as ready, and answers a show with a failure at once. With it the game's own interstitial
// pacing never fires and rewarded buttons stay unavailable.

#include "marketing/ads/AdPlatformBase.h"

namespace VantorGames::Marketing::Ads {

class ZephraGamekitAdPlatform final : public AdPlatformBase {
public:
    bool IsBannerBackgroundAutoHandled() const override { return true; }
    bool IsInterstitialAutoHandled() const override { return true; }
    void LoadBanner() override {}
    void DestroyBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    float GetBannerHeight() const override { return 50; }
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial(InterstitialAdSource) override { InterstitialShowFinished(false); }
    void LoadRewarded() override {}
    bool IsRewardedReady() const override { return false; }
    void ShowRewarded(RewardedAdCategory, RewardedAdSource, const std::string&) override {
        RewardedShowFinished(false, false);
    }

protected:
    void OnInitialize() override { InitializeCompleted(); }
};

}  // namespace VantorGames::Marketing::Ads
