#pragma once
// Decides whether a banner, an interstitial or a rewarded ad may show, forwards allowed requests
// to the ad adapter, keeps the game paused while an ad is on screen, counts the ads watched
// across sessions and tells the rest of the game when ads start, finish and become ready.
//
// Pacing: an interstitial needs the manager initialised, no ads blocked (all, or bought away),
// interstitials enabled and ready, and InterstitialSafeDuration seconds of real time since the
// last interstitial or rewarded ad ended (so none in the first seconds after start). A rewarded
// ad needs the manager initialised, not all ads blocked, rewarded ads enabled and ready; the
// no-ads purchase leaves rewarded ads alone. One ad shows at a time.
//
// Every request's completion callback runs exactly once: refused requests call it at once (a
// rewarded one with false), accepted ones when the adapter reports the end, and a second end
// reported for the same show is ignored. The time scale goes back to 1 when an ad ends, and
// also when the manager goes while an ad is still up.
//
// Which adapter runs is the configuration's UseDummyAdPlatform: the dummy one uses the two
// dummy panels set below; the publisher's one shows nothing of ours.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "marketing/ManagerBase.h"
#include "marketing/ads/AdPlacements.h"
#include "marketing/ads/AdPlatformBase.h"
#include "marketing/ads/DummyAdOutcomes.h"
#include "marketing/ads/InterstitialDummyPanel.h"
#include "marketing/ads/RewardedDummyPanel.h"

#include <functional>
#include <memory>
#include <string>

namespace VantorGames::Marketing::Ads {

class AdsManager : public ManagerBase {
public:
    struct ShowInterstitialData {
        InterstitialAdSource source = InterstitialAdSource::Other;
        std::function<void()> completeCallback;
    };
    struct ShowRewardedData {
        RewardedAdCategory category = RewardedAdCategory::Other;
        RewardedAdSource source = RewardedAdSource::Other;
        std::string origin;
        std::function<void(bool)> completeCallback;
    };

    static constexpr const char* TotalWatchedInterstitialCountKey = "TotalWatchedInterstitialCount";
    static constexpr const char* TotalWatchedRewardedCountKey = "TotalWatchedRewardedCount";
    // Dots per inch of one density-independent pixel.
    static constexpr int DpReferenceDpiValue = 160;

    // Set when the scene is assembled.
    engine::Ref<engine::Canvas> canvas;
    // Drawn behind the banner; with the dummy adapter it is the banner.
    engine::Ref<engine::Image> bannerBackground;
    engine::Ref<InterstitialDummyPanel> interstitialDummyPanel;
    engine::Ref<RewardedDummyPanel> rewardedDummyPanel;
    // The dummy adapter's simulated network.
    DummyAdOutcomes dummyAdOutcomes;

    // Null before initialisation.
    AdPlatformBase* AdPlatform() const { return _adPlatform.get(); }

    bool IsAllAdsBlocked() const { return _isAllAdsBlocked; }
    bool IsForcedAdsBlocked() const { return _isForcedAdsBlocked; }
    bool IsRewardedAdsBypassed() const { return _isRewardedAdsBypassed; }
    bool IsBannerAdsEnabled() const { return _isBannerAdsEnabled; }
    bool IsInterstitialAdsEnabled() const { return _isInterstitialAdsEnabled; }
    bool IsRewardedAdsEnabled() const { return _isRewardedAdsEnabled; }
    bool IsBannerAdsReady() const { return _isBannerAdsReady; }
    bool IsInterstitialAdsReady() const { return _isInterstitialAdsReady; }
    bool IsRewardedAdsReady() const { return _isRewardedAdsReady; }
    // An accepted interstitial or rewarded request has not ended yet.
    bool IsAdShowing() const { return _interstitialShowing || _rewardedShowing; }

    // Persistent; they only grow, by one per ad that ended successfully.
    static int TotalWatchedInterstitialCount();
    static int TotalWatchedRewardedCount();

    // The adapter's SDK shows interstitials on its own; false while there is no adapter.
    bool IsInterstitialAutoHandled() const;
    bool IsInterstitialCooldownSafe() const;
    bool CanShowBannerAd() const;
    bool CanShowInterstitialAd() const;
    bool CanShowRewardedAd() const;

    // `onComplete` may be absent.
    void ShowInterstitial(InterstitialAdSource source, std::function<void()> onComplete);
    // `onComplete(rewardEarned)` may be absent.
    void ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                      std::function<void(bool)> onComplete);
    // After the no-ads purchase: no banner and no interstitial for the rest of the run.
    void SetForcedAdsBlocked();
    void SetBannerVisibility(bool isVisible);
    // The banner's height plus the bottom safe area, in canvas units.
    float BannerSafeHeight() const;

    engine::Event<bool, const std::string&> OnBannerLoadFinished;
    engine::Event<bool, const std::string&> OnInterstitialLoadFinished;
    engine::Event<> OnInterstitialShowStarted;
    engine::Event<bool> OnInterstitialShowCompleted;
    engine::Event<bool> OnInterstitialReadyStateChanged;
    engine::Event<bool, const std::string&> OnRewardedLoadFinished;
    // (origin)
    engine::Event<const std::string&> OnRewardedShowStarted;
    // (success, rewardEarned, origin)
    engine::Event<bool, bool, const std::string&> OnRewardedShowCompleted;
    engine::Event<bool> OnRewardedReadyStateChanged;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<AdsManager>& d);

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<AdPlatformBase> CreateAdPlatform();
    void SubscribeToAdPlatform(AdPlatformBase& platform);
    void AdPlatform_OnInitializeStatusChanged(ProcessStatus status);
    void AdPlatform_OnBannerLoadFinished(bool success, const std::string& errorMessage);
    void AdPlatform_OnInterstitialLoadFinished(bool success, const std::string& errorMessage);
    void AdPlatform_OnInterstitialShowStarted();
    void AdPlatform_OnInterstitialShowCompleted(bool success);
    void AdPlatform_OnRewardedLoadFinished(bool success, const std::string& errorMessage);
    void AdPlatform_OnRewardedShowStarted();
    void AdPlatform_OnRewardedShowCompleted(bool success, bool rewardEarned);
    float DpToCanvasPixel(float dp) const;
    float ScreenPixelToCanvasPixel(float px) const;

    std::unique_ptr<AdPlatformBase> _adPlatform;
    bool _isAllAdsBlocked = false;
    bool _isForcedAdsBlocked = false;
    bool _isRewardedAdsBypassed = false;
    bool _isBannerAdsEnabled = true;
    bool _isInterstitialAdsEnabled = true;
    bool _isRewardedAdsEnabled = true;
    bool _isBannerAdsReady = false;
    bool _isInterstitialAdsReady = false;
    bool _isRewardedAdsReady = false;
    ShowInterstitialData _lastShowInterstitialData;
    ShowRewardedData _lastShowRewardedData;
    bool _interstitialShowing = false;
    bool _rewardedShowing = false;
    double _interstitialLastShowCompletedTime = 0;
    double _rewardedLastShowCompletedTime = 0;
};

}  // namespace VantorGames::Marketing::Ads
