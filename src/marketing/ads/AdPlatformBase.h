#pragma once
// What the ads manager asks of an ad adapter, and the events an adapter raises back (through
// the raising operations, so every adapter reports the same way). The manager polls the
// readiness every frame and never asks an adapter to load an interstitial or a rewarded ad.

#include "engine/core/Event.h"
#include "marketing/PlatformBase.h"
#include "marketing/ads/AdPlacements.h"

#include <string>

namespace VantorGames::Marketing::Ads {

class AdPlatformBase : public PlatformBase {
public:
    // (success, errorMessage)
    engine::Event<bool, const std::string&> OnBannerLoadFinished;
    engine::Event<bool, const std::string&> OnInterstitialLoadFinished;
    engine::Event<> OnInterstitialShowStarted;
    // (success)
    engine::Event<bool> OnInterstitialShowCompleted;
    engine::Event<bool, const std::string&> OnRewardedLoadFinished;
    engine::Event<> OnRewardedShowStarted;
    // (success, rewardEarned)
    engine::Event<bool, bool> OnRewardedShowCompleted;

    void BannerLoadFinished(bool success, const std::string& errorMessage) {
        OnBannerLoadFinished.Raise(success, errorMessage);
    }
    void InterstitialLoadFinished(bool success, const std::string& errorMessage) {
        OnInterstitialLoadFinished.Raise(success, errorMessage);
    }
    void InterstitialShowStarted() { OnInterstitialShowStarted.Raise(); }
    void InterstitialShowFinished(bool success) { OnInterstitialShowCompleted.Raise(success); }
    void RewardedLoadFinished(bool success, const std::string& errorMessage) {
        OnRewardedLoadFinished.Raise(success, errorMessage);
    }
    void RewardedShowStarted() { OnRewardedShowStarted.Raise(); }
    void RewardedShowFinished(bool success, bool rewardEarned) { OnRewardedShowCompleted.Raise(success, rewardEarned); }

    // The adapter draws its own banner background.
    virtual bool IsBannerBackgroundAutoHandled() const = 0;
    // The adapter's SDK shows interstitials on its own.
    virtual bool IsInterstitialAutoHandled() const = 0;
    virtual void LoadBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // In density-independent pixels.
    virtual float GetBannerHeight() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(InterstitialAdSource interSource) = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin) = 0;
    // Every frame, through the ads manager.
    virtual void OnUpdate() {}
};

}  // namespace VantorGames::Marketing::Ads
