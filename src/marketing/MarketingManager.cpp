/*
 * Starts the ads, analytics, app tracking, purchase and native managers and links them through
 * event handlers. RunStartUp settles the configuration, creates the GameStatus, subscribes to it
 * and initialises each manager that is set. From then on, level phases and ad or purchase events
 * pass through the handlers here, which turn them into reports, interstitials, the rate-us prompt
 * or an ad block. A manager that is not set is skipped. The static calls go through Instance and
 * give null, or do nothing, without one.
 */
#include "marketing/MarketingManager.h"

#include "marketing/utilities/SDKLog.h"

namespace VantorGames::Marketing {

using Utilities::SDKLog;
using GameState = GameStatus::GameState;

// Null also while the manager exists but RunStartUp has not yet created the status.
Marketing::GameStatus* MarketingManager::GameStatus() {
    MarketingManager* manager = Instance();
    return manager ? manager->_gameStatus.get() : nullptr;
}

Ads::AdsManager* MarketingManager::Ads() {
    MarketingManager* manager = Instance();
    return manager ? manager->adsManager.get() : nullptr;
}

Analytics::AnalyticsManager* MarketingManager::Analytics() {
    MarketingManager* manager = Instance();
    return manager ? manager->analyticsManager.get() : nullptr;
}

AppTracking::AppTrackingManager* MarketingManager::AppTracking() {
    MarketingManager* manager = Instance();
    return manager ? manager->appTrackingManager.get() : nullptr;
}

InAppPurchase::InAppPurchaseManager* MarketingManager::InAppPurchase() {
    MarketingManager* manager = Instance();
    return manager ? manager->inAppPurchaseManager.get() : nullptr;
}

Native::NativeManager* MarketingManager::Native() {
    MarketingManager* manager = Instance();
    return manager ? manager->nativeManager.get() : nullptr;
}

void MarketingManager::Initialize() {
    if (MarketingManager* manager = Instance()) manager->RunStartUp();
}

void MarketingManager::Awake() { _instance.Reset(this); }

void MarketingManager::Update() {
    // The flag is set at the end of RunStartUp, so _gameStatus exists here and the managers have
    // had their Initialize call.
    if (_isInitialized) _gameStatus->OnUpdate();
}

// Settings already in force are taken as they are, with no second overlay. Otherwise a copy is
// made, so remote values do not alter the authored object, and _workingConfigs keeps that copy
// alive.
void MarketingManager::TakeConfigsInForce() {
    if (!Marketing::MarketingConfigs::Instance()) {
        // With no authored settings, the defaults of a new object serve as the base.
        _workingConfigs = marketingConfigs ? std::make_unique<Marketing::MarketingConfigs>(*marketingConfigs)
                                           : std::make_unique<Marketing::MarketingConfigs>();
        _workingConfigs->Initialize();
        _workingConfigs->ApplyRemoteConfig();
    }
    // Replaces the authored pointer, so the handlers below read the overlaid values and can use it
    // without a null test.
    marketingConfigs = Marketing::MarketingConfigs::Instance();
}

void MarketingManager::RunStartUp() {
    TakeConfigsInForce();
    Marketing::MarketingConfigs& configs = *Marketing::MarketingConfigs::Instance();
    // Set before the messages that follow, including the one GameStatus logs on construction, so
    // they obey the configured level.
    SDKLog::SetLogLevel(static_cast<Utilities::LogLevel>(configs.MarketingManagerLogLevel), false);
    SDKLog::Info("MarketingManager initialize started.");

    _gameStatus = std::make_unique<Marketing::GameStatus>();
    // Subscribed before the managers start, so a state change during their start-up is already
    // heard.
    _gameStatus->OnTotalPlayTimeInMinutesChanged.Subscribe(
        *this, [this](int minutes) { GameStatus_OnTotalPlayTimeInMinutesChanged(minutes); });
    _gameStatus->OnCurrentGameStateChanged.Subscribe(*this, [this](GameState state, const Parameters* parameters) {
        GameStatus_OnCurrentGameStateChanged(state, parameters);
    });

    // Analytics and tracking start ahead of ads and purchases, whose events are reported to them.
    if (auto* analytics = analyticsManager.get()) analytics->Initialize(*_gameStatus, configs);
    if (auto* tracking = appTrackingManager.get()) tracking->Initialize(*_gameStatus, configs);
    if (auto* ads = adsManager.get()) {
        ads->Initialize(*_gameStatus, configs);
        // These subscriptions follow Initialize, so an event raised inside that call does not
        // reach the handlers.
        ads->OnInterstitialShowStarted.Subscribe(*this, [this] { AdsManager_OnInterstitialShowStarted(); });
        ads->OnInterstitialShowCompleted.Subscribe(
            *this, [this](bool success) { AdsManager_OnInterstitialShowCompleted(success); });
        ads->OnRewardedShowStarted.Subscribe(
            *this, [this](const std::string& origin) { AdsManager_OnRewardedShowStarted(origin); });
        ads->OnRewardedShowCompleted.Subscribe(*this, [this](bool success, bool, const std::string& origin) {
            AdsManager_OnRewardedShowCompleted(success, origin);
        });
    }
    if (auto* purchase = inAppPurchaseManager.get()) {
        purchase->Initialize(*_gameStatus, configs);
        purchase->OnNoAdsPurchaseStatusChanged.Subscribe(
            *this, [this](bool isPurchased) { InAppPurchaseManager_OnNoAdsPurchaseStatusChanged(isPurchased); });
        // Runs after the subscription above, so a no-ads status raised during store start-up
        // reaches the handler.
        purchase->StartStoreInitialization();
    }
    if (auto* native = nativeManager.get()) native->Initialize(*_gameStatus, configs);

    _isInitialized = true;
    SDKLog::Info("MarketingManager initialized.");
}

void MarketingManager::GameStatus_OnTotalPlayTimeInMinutesChanged(int minutes) {
    if (auto* tracking = appTrackingManager.get()) tracking->SendTimeSpentEvent(minutes);
}

void MarketingManager::GameStatus_OnCurrentGameStateChanged(GameState state, const Parameters* parameters) {
    const int level = _gameStatus->CurrentReadableLevelIndex();
    // Empty until LevelPrepared has stored an identifier.
    const std::string id = _gameStatus->CurrentLevelUniqueID().value_or("");
    const bool autoHandled = adsManager.alive() && adsManager->IsInterstitialAutoHandled();
    auto* analytics = analyticsManager.get();
    switch (state) {
        case GameState::None: break;
        case GameState::Menu:
            // Both conditions have to hold. With 5 and 2 required, a run starting at level 5 does
            // not ask there, as it is session level 1, but does at level 6. Later levels pass as
            // well, so the native manager is called at each of their menus.
            if (level >= marketingConfigs->RateUsPopupRequiredLifetimeLevel &&
                _gameStatus->CurrentReadableLevelIndexForSession() >= marketingConfigs->RateUsPopupRequiredSessionLevel) {
                if (auto* native = nativeManager.get()) native->TryShowRateUsPopup();
            }
            break;
        case GameState::Gameplay:
            if (analytics) analytics->LevelStarted(level, id, parameters);
            break;
        case GameState::FinishSuccess:
            // Held back when ads are auto-handled, because Unload then reports the level;
            // reporting here too would count it twice.
            if (analytics && !autoHandled) analytics->LevelCompleted(level, id, parameters);
            break;
        case GameState::FinishFail:
            if (analytics && !autoHandled) analytics->LevelFailed(level, id, parameters);
            break;
        case GameState::Unload:
            // With an SDK that shows its own interstitials, every level is reported completed
            // when it goes, whatever its result.
            if (autoHandled) {
                if (analytics) analytics->LevelCompleted(level, id, parameters);
            } else {
                // Tried on unload rather than on finish, so a level left without a result also
                // counts.
                TryShowEndOfLevelInterstitial();
            }
            // Sent for a won, lost or abandoned level alike.
            if (auto* tracking = appTrackingManager.get()) tracking->SendLevelCompleteEvent(level);
            break;
    }
}

// The first-level test uses the overall level number, the frequency test the session's. With a
// frequency of 3 and a run starting at level 4, session levels 3 and 6 qualify, which are levels 6
// and 9.
void MarketingManager::TryShowEndOfLevelInterstitial() {
    const Marketing::MarketingConfigs& configs = *marketingConfigs;
    if (!configs.InterstitialAutoShowAtLevelFinish) return;
    if (_gameStatus->CurrentReadableLevelIndex() < configs.InterstitialFirstLevelToDisplay) return;
    const int frequency = configs.InterstitialLevelFrequency;
    // The test for 0 comes first because a remainder by 0 is undefined.
    if (frequency <= 0 || _gameStatus->CurrentReadableLevelIndexForSession() % frequency != 0) return;
    if (auto* ads = adsManager.get()) ads->ShowInterstitial(Ads::InterstitialAdSource::LevelComplete, {});
}

void MarketingManager::AdsManager_OnInterstitialShowStarted() {
    if (auto* analytics = analyticsManager.get()) analytics->InterstitialStarted();
}

// A failed show goes to analytics alone; tracking gets the running total of watched interstitials
// after a success.
void MarketingManager::AdsManager_OnInterstitialShowCompleted(bool success) {
    auto* analytics = analyticsManager.get();
    if (!success) {
        if (analytics) analytics->InterstitialFailed();
        return;
    }
    if (analytics) analytics->InterstitialCompleted();
    if (auto* tracking = appTrackingManager.get()) {
        tracking->SendInterstitialWatchedEvent(Ads::AdsManager::TotalWatchedInterstitialCount());
    }
}

void MarketingManager::AdsManager_OnRewardedShowStarted(const std::string& origin) {
    if (auto* analytics = analyticsManager.get()) analytics->RewardedStarted(origin);
}

// Follows the same path as interstitials, with the origin passed on so analytics can tell where
// the request came from.
void MarketingManager::AdsManager_OnRewardedShowCompleted(bool success, const std::string& origin) {
    auto* analytics = analyticsManager.get();
    if (!success) {
        if (analytics) analytics->RewardedFailed(origin);
        return;
    }
    if (analytics) analytics->RewardedCompleted(origin);
    if (auto* tracking = appTrackingManager.get()) {
        tracking->SendRewardedWatchedEvent(Ads::AdsManager::TotalWatchedRewardedCount());
    }
}

// marketingConfigs is not described here; TakeConfigsInForce copes with it being unset.
void MarketingManager::Describe(engine::TypeDescriptor<MarketingManager>& d) {
    d.Field("adsManager", &MarketingManager::adsManager);
    d.Field("analyticsManager", &MarketingManager::analyticsManager);
    d.Field("appTrackingManager", &MarketingManager::appTrackingManager);
    d.Field("inAppPurchaseManager", &MarketingManager::inAppPurchaseManager);
    d.Field("nativeManager", &MarketingManager::nativeManager);
}

void MarketingManager::InAppPurchaseManager_OnNoAdsPurchaseStatusChanged(bool isPurchased) {
    // Works one way: a status of false does not lift a block set earlier.
    if (!isPurchased) return;
    if (auto* ads = adsManager.get()) ads->SetForcedAdsBlocked();
}

}  // namespace VantorGames::Marketing
