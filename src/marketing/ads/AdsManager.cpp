/*
 * Runs one ad adapter behind a set of gates. OnInitialize copies the ad switches, builds the
 * adapter and starts it, and Update polls its readiness. A show request that passes the gates is
 * stored with its callback and marked as showing before it reaches the adapter. The started event
 * then freezes the game through the time scale, and the completed event unfreezes it, records the
 * end time, answers the callback and passes the result on.
 */
#include "marketing/ads/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "marketing/MarketingConfigs.h"
#include "marketing/ads/DummyAdPlatform.h"
#include "marketing/ads/ZephraGamekitAdPlatform.h"
#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace VantorGames::Marketing::Ads {

using Utilities::MarketingUtilities;
using Utilities::SDKLog;

int AdsManager::TotalWatchedInterstitialCount() {
    return engine::PlayerPrefs::GetInt(TotalWatchedInterstitialCountKey, 0);
}

int AdsManager::TotalWatchedRewardedCount() { return engine::PlayerPrefs::GetInt(TotalWatchedRewardedCountKey, 0); }

void AdsManager::Awake() {
    if (engine::Image* background = bannerBackground.get()) background->gameObject().SetActive(false);
}

void AdsManager::OnDestroy() {
    // A game torn down in the middle of an ad must not stay frozen for whatever runs next.
    if (IsAdShowing()) engine::Time::SetTimeScale(1);
}

void AdsManager::OnInitialize() {
    SDKLog::Info("AdsManager initialize started.");
    const Marketing::MarketingConfigs& configs = *MarketingConfigs();
    // The switches are copied once, so a later change to the configuration does not reach the
    // gates. The interstitial safe duration is different: it is read at each check.
    _isAllAdsBlocked = configs.IsAllAdsBlocked;
    _isBannerAdsEnabled = configs.IsBannerAdsEnabled;
    _isInterstitialAdsEnabled = configs.IsInterstitialAdsEnabled;
    _isRewardedAdsEnabled = configs.IsRewardedAdsEnabled;
    _isRewardedAdsBypassed = configs.IsRewardedAdsBypassed;
    _adPlatform = CreateAdPlatform();
    // Subscribing comes before Initialize because that call reports Working at once and an adapter
    // may report Done inside it. A missed Done would skip InitializeCompleted.
    SubscribeToAdPlatform(*_adPlatform);
    _adPlatform->Initialize(*MarketingConfigs());
}

std::unique_ptr<AdPlatformBase> AdsManager::CreateAdPlatform() {
    if (!MarketingConfigs()->UseDummyAdPlatform) return std::make_unique<ZephraGamekitAdPlatform>();
    auto dummy = std::make_unique<DummyAdPlatform>(dummyAdOutcomes);
    dummy->Prepare(interstitialDummyPanel.get(), rewardedDummyPanel.get());
    return dummy;
}

void AdsManager::SubscribeToAdPlatform(AdPlatformBase& platform) {
    platform.OnInitializeStatusChanged.Subscribe(
        *this, [this](ProcessStatus status) { AdPlatform_OnInitializeStatusChanged(status); });
    platform.OnBannerLoadFinished.Subscribe(*this, [this](bool success, const std::string& error) {
        AdPlatform_OnBannerLoadFinished(success, error);
    });
    platform.OnInterstitialLoadFinished.Subscribe(*this, [this](bool success, const std::string& error) {
        AdPlatform_OnInterstitialLoadFinished(success, error);
    });
    platform.OnInterstitialShowStarted.Subscribe(*this, [this] { AdPlatform_OnInterstitialShowStarted(); });
    platform.OnInterstitialShowCompleted.Subscribe(
        *this, [this](bool success) { AdPlatform_OnInterstitialShowCompleted(success); });
    platform.OnRewardedLoadFinished.Subscribe(*this, [this](bool success, const std::string& error) {
        AdPlatform_OnRewardedLoadFinished(success, error);
    });
    platform.OnRewardedShowStarted.Subscribe(*this, [this] { AdPlatform_OnRewardedShowStarted(); });
    platform.OnRewardedShowCompleted.Subscribe(
        *this, [this](bool success, bool rewardEarned) { AdPlatform_OnRewardedShowCompleted(success, rewardEarned); });
}

void AdsManager::AdPlatform_OnInitializeStatusChanged(ProcessStatus status) {
    SDKLog::Info("AdsManager initialize status changed as {}.", MarketingUtilities::NameOf(status));
    if (status != ProcessStatus::Done) return;
    // With a block already in place, such as a no-ads purchase applied before the adapter was
    // Done, no banner is loaded here.
    if (!_isForcedAdsBlocked && !_isAllAdsBlocked && _isBannerAdsEnabled) _adPlatform->LoadBanner();
    InitializeCompleted();
}

void AdsManager::Update() {
    // Until start-up is complete the adapter gets no OnUpdate, so it cannot rely on that call to
    // finish its own initialisation.
    if (!IsInitialized() || !_adPlatform) return;
    _adPlatform->OnUpdate();
    // The new state is stored before the event goes out, so a listener that calls
    // CanShowInterstitialAd already sees it. The gates read this stored copy, not the adapter.
    if (const bool ready = _adPlatform->IsInterstitialReady(); ready != _isInterstitialAdsReady) {
        _isInterstitialAdsReady = ready;
        OnInterstitialReadyStateChanged.Raise(ready);
        SDKLog::Info("Interstitial ready state changed as {}.", _isInterstitialAdsReady);
    }
    if (const bool ready = _adPlatform->IsRewardedReady(); ready != _isRewardedAdsReady) {
        _isRewardedAdsReady = ready;
        OnRewardedReadyStateChanged.Raise(ready);
        SDKLog::Info("Rewarded ready state changed as {}.", _isRewardedAdsReady);
    }
}

bool AdsManager::IsInterstitialAutoHandled() const { return _adPlatform && _adPlatform->IsInterstitialAutoHandled(); }

// Either kind of ad restarts the wait, because the later end time counts. With a safe duration of
// 30, an interstitial ended at 100 and a rewarded ad at 120, a request at 149 is refused (29 is
// too short) and one at 150 passes. Without a configuration the duration is 30.
bool AdsManager::IsInterstitialCooldownSafe() const {
    const float safeDuration = MarketingConfigs() ? MarketingConfigs()->InterstitialSafeDuration : 30.0f;
    const double lastAdEnd = std::max(_interstitialLastShowCompletedTime, _rewardedLastShowCompletedTime);
    return safeDuration <= engine::Time::realtimeSinceStartup() - lastAdEnd;
}

bool AdsManager::CanShowBannerAd() const {
    return IsInitialized() && !_isAllAdsBlocked && !_isForcedAdsBlocked && _isBannerAdsEnabled && _isBannerAdsReady;
}

bool AdsManager::CanShowInterstitialAd() const {
    return IsInitialized() && !_isAllAdsBlocked && !_isForcedAdsBlocked && _isInterstitialAdsEnabled &&
           _isInterstitialAdsReady && IsInterstitialCooldownSafe();
}

// This gate ignores the forced block and the cooldown: a player who bought no-ads can still choose
// a rewarded ad, even right after another ad.
bool AdsManager::CanShowRewardedAd() const {
    return IsInitialized() && !_isAllAdsBlocked && _isRewardedAdsEnabled && _isRewardedAdsReady;
}

// The callback means that the caller may go on, not that an ad was seen. It takes no result and
// runs at once when the request is refused, so the game's flow does not stall.
void AdsManager::ShowInterstitial(InterstitialAdSource source, std::function<void()> onComplete) {
    if (IsAdShowing()) {
        SDKLog::Info("Interstitial show request rejected. Another ad is showing.");
        if (onComplete) onComplete();
        return;
    }
    if (!CanShowInterstitialAd()) {
        SDKLog::Info(
            "Interstitial show request rejected. (IsInitialized:{}, IsAllAdsBlocked:{}, IsForcedAdsBlocked:{}, "
            "IsInterstitialAdsEnabled:{}, IsInterstitialAdsReady:{}, IsInterstitialCooldownSafe:{})",
            IsInitialized(), _isAllAdsBlocked, _isForcedAdsBlocked, _isInterstitialAdsEnabled, _isInterstitialAdsReady,
            IsInterstitialCooldownSafe());
        if (onComplete) onComplete();
        return;
    }
    // The request and the flag are set before the adapter is called, because it may raise its
    // events inside that call and the handlers drop events while the flag is down.
    _lastShowInterstitialData = ShowInterstitialData{source, std::move(onComplete)};
    _interstitialShowing = true;
    SDKLog::Info("Interstitial show request will be sent to ad platform.");
    _adPlatform->ShowInterstitial(source);
}

void AdsManager::ShowRewarded(RewardedAdCategory category, RewardedAdSource source, const std::string& origin,
                              std::function<void(bool)> onComplete) {
    if (IsAdShowing()) {
        // Two requests in the moment before the ad appears would otherwise share one ad and
        // lose the first request's answer.
        SDKLog::Info("Rewarded show request rejected. Another ad is showing.");
        if (onComplete) onComplete(false);
        return;
    }
    // These are the tests of CanShowRewardedAd written out for the log, so a change to one belongs
    // in both.
    if (!IsInitialized() || _isAllAdsBlocked || !_isRewardedAdsEnabled || !_isRewardedAdsReady) {
        SDKLog::Info(
            "Rewarded show request rejected. (IsInitialized:{}, IsAllAdsBlocked:{}, IsRewardedAdsEnabled:{}, "
            "IsRewardedAdsReady:{})",
            IsInitialized(), _isAllAdsBlocked, _isRewardedAdsEnabled, _isRewardedAdsReady);
        if (onComplete) onComplete(false);
        return;
    }
    _lastShowRewardedData = ShowRewardedData{category, source, origin, std::move(onComplete)};
    _rewardedShowing = true;
    // A bypass shows no ad but takes the normal completion path: the reward is granted, the
    // watched count rises, the interstitial cooldown restarts, and listeners get a completed event
    // with no started event before it.
    if (_isRewardedAdsBypassed) {
        SDKLog::Info("Rewarded show request will be bypassed.");
        AdPlatform_OnRewardedShowCompleted(true, true);
        return;
    }
    SDKLog::Info("Rewarded show request will be sent to ad platform.");
    _adPlatform->ShowRewarded(category, source, origin);
}

void AdsManager::AdPlatform_OnBannerLoadFinished(bool success, const std::string& errorMessage) {
    if (success) {
        SDKLog::Info("Banner load finished.");
        // Readiness is set first because CanShowBannerAd tests it. If another gate is closed, the
        // next call hides the banner instead. A failed load leaves the readiness as it was.
        _isBannerAdsReady = true;
        SetBannerVisibility(CanShowBannerAd());
    } else {
        SDKLog::Warning("Banner load failed : {}", errorMessage);
    }
    OnBannerLoadFinished.Raise(success, errorMessage);
}

void AdsManager::AdPlatform_OnInterstitialLoadFinished(bool success, const std::string& errorMessage) {
    SDKLog::Info("Interstitial load finished.");
    OnInterstitialLoadFinished.Raise(success, errorMessage);
}

void AdsManager::AdPlatform_OnInterstitialShowStarted() {
    // Without this check a stray start would set the time scale to 0, and the completion that
    // should restore it would be ignored.
    if (!_interstitialShowing) {
        SDKLog::Warning("Interstitial show start ignored: no interstitial was asked for.");
        return;
    }
    SDKLog::Info("Interstitial show started.");
    engine::Time::SetTimeScale(0);
    OnInterstitialShowStarted.Raise();
}

void AdsManager::AdPlatform_OnInterstitialShowCompleted(bool success) {
    if (!_interstitialShowing) {
        SDKLog::Warning("Interstitial show completion ignored: no interstitial is showing.");
        return;
    }
    SDKLog::Info("Interstitial show completed with result {}.", success);
    // The flag drops before the callback runs, so the callback can ask for another ad. An
    // interstitial would still meet the cooldown, which restarts even after a failed show.
    _interstitialShowing = false;
    engine::Time::SetTimeScale(1);
    _interstitialLastShowCompletedTime = engine::Time::realtimeSinceStartup();
    if (success) engine::PlayerPrefs::SetInt(TotalWatchedInterstitialCountKey, TotalWatchedInterstitialCount() + 1);
    // Taken out before the call, so nothing can run it a second time.
    if (auto callback = std::exchange(_lastShowInterstitialData.completeCallback, {})) callback();
    OnInterstitialShowCompleted.Raise(success);
}

void AdsManager::AdPlatform_OnRewardedLoadFinished(bool success, const std::string& errorMessage) {
    SDKLog::Info("Rewarded load finished.");
    OnRewardedLoadFinished.Raise(success, errorMessage);
}

void AdsManager::AdPlatform_OnRewardedShowStarted() {
    if (!_rewardedShowing) {
        SDKLog::Warning("Rewarded show start ignored: no rewarded ad was asked for.");
        return;
    }
    SDKLog::Info("Rewarded show started.");
    engine::Time::SetTimeScale(0);
    OnRewardedShowStarted.Raise(_lastShowRewardedData.origin);
}

void AdsManager::AdPlatform_OnRewardedShowCompleted(bool success, bool rewardEarned) {
    if (!_rewardedShowing) {
        SDKLog::Warning("Rewarded show completion ignored: no rewarded ad is showing.");
        return;
    }
    SDKLog::Info("Rewarded show completed with result {} and reward earn status {}.", success, rewardEarned);
    _rewardedShowing = false;
    engine::Time::SetTimeScale(1);
    _rewardedLastShowCompletedTime = engine::Time::realtimeSinceStartup();
    // The two results are separate: success without a reward adds one to the count, yet the
    // callback gets false.
    if (success) engine::PlayerPrefs::SetInt(TotalWatchedRewardedCountKey, TotalWatchedRewardedCount() + 1);
    // The callback may ask for the next ad, which replaces the request data.
    const std::string origin = _lastShowRewardedData.origin;
    if (auto callback = std::exchange(_lastShowRewardedData.completeCallback, {})) callback(rewardEarned);
    OnRewardedShowCompleted.Raise(success, rewardEarned, origin);
}

// The flag goes up first, so a banner that finishes loading later is refused. This also works
// before Initialize: there is no adapter to tell yet, and OnInitialize leaves the flag alone.
void AdsManager::SetForcedAdsBlocked() {
    _isForcedAdsBlocked = true;
    SetBannerVisibility(false);
    if (_adPlatform) _adPlatform->DestroyBanner();
    SDKLog::Info("Forced ads are blocked.");
}

// A refused show returns before the background is touched. A hide that comes too early for the
// adapter carries on and still switches the background off.
void AdsManager::SetBannerVisibility(bool isVisible) {
    if (isVisible) {
        if (!CanShowBannerAd()) {
            SDKLog::Info(
                "Banner show request rejected. (IsInitialized:{}, IsAllAdsBlocked:{}, IsForcedAdsBlocked:{}, "
                "IsBannerAdsEnabled:{}, IsBannerAdsReady:{})",
                IsInitialized(), _isAllAdsBlocked, _isForcedAdsBlocked, _isBannerAdsEnabled, _isBannerAdsReady);
            return;
        }
        SDKLog::Info("Banner show request will be sent to ad platform.");
        _adPlatform->ShowBanner();
    } else if (IsInitialized() && _adPlatform) {
        SDKLog::Info("Banner hide request will be sent to ad platform.");
        _adPlatform->HideBanner();
    } else {
        SDKLog::Info("Banner hide request rejected. AdsManager not initialized yet.");
    }
    const bool showBackground =
        isVisible && _adPlatform && !_adPlatform->IsBannerBackgroundAutoHandled() && CanShowBannerAd();
    if (engine::Image* background = bannerBackground.get()) {
        background->gameObject().SetActive(showBackground);
        engine::RectTransform::Of(background->gameObject())
            .SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, BannerSafeHeight());
    }
    SDKLog::Info("Banner background visibility set as {}", showBackground);
}

float AdsManager::BannerSafeHeight() const {
    const float bannerHeight = _adPlatform ? _adPlatform->GetBannerHeight() : 0.0f;
    // The desktop and headless screens have no notch: the safe area starts at the bottom edge.
    constexpr float safeAreaBottom = 0.0f;
    return DpToCanvasPixel(bannerHeight) + ScreenPixelToCanvasPixel(safeAreaBottom);
}

float AdsManager::DpToCanvasPixel(float dp) const {
    // A screen that does not report its density is taken at the reference density.
    const float dpi = engine::Input::Dpi() > 0 ? engine::Input::Dpi() : static_cast<float>(DpReferenceDpiValue);
    // Rounding up keeps the reserved space from falling short of the banner: at one and a half
    // times the reference density, 33 dp gives 49.5, so 50 screen pixels.
    return ScreenPixelToCanvasPixel(std::ceil(dp * dpi / static_cast<float>(DpReferenceDpiValue)));
}

// Scales by canvas height over screen height: with a canvas 1920 units high and a screen of 960
// pixels, 50 pixels become 100 units. The canvas's own screen size is used when the input reports
// no height; without a canvas or a usable height, the pixels come back unscaled.
float AdsManager::ScreenPixelToCanvasPixel(float px) const {
    const engine::Canvas* root = canvas.get();
    const float screenHeight = engine::Input::ScreenHeight() > 0 ? static_cast<float>(engine::Input::ScreenHeight())
                               : root                              ? root->screenSize().y
                                                                   : 0.0f;
    if (!root || screenHeight <= 0) return px;
    return root->rect().size.y / screenHeight * px;
}

// The scene references are described here; the ad switches come from the configuration in
// OnInitialize.
void AdsManager::Describe(engine::TypeDescriptor<AdsManager>& d) {
    d.Field("canvas", &AdsManager::canvas);
    d.Field("bannerBackground", &AdsManager::bannerBackground);
    d.Field("interstitialDummyPanel", &AdsManager::interstitialDummyPanel);
    d.Field("rewardedDummyPanel", &AdsManager::rewardedDummyPanel);
}

}  // namespace VantorGames::Marketing::Ads
