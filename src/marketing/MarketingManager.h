#pragma once
// The game's one door to the maker's marketing layer. Start-up (Initialize, once, after loading
// and after the game's own remote configuration), in this order:
//   1. the configuration in force: a run-time copy of the authored asset, overlaid with remote
//      values, unless a configuration is already in force (then it is used unchanged);
//   2. the layer's log level from it;
//   3. the game status (level, phase, session, play time), whose changes this manager turns into
//      level reports, the end-of-level interstitial, the rate-us prompt and tracking milestones;
//   4. the managers: analytics, app tracking, ads, in-app purchase (then the store is asked to
//      connect), native. A manager whose platforms finish at once is Done before the next one
//      starts; the layer counts as initialised whatever their statuses.
//
// Ad events become analytics reports and tracking milestones; the no-ads purchase blocks
// interstitials and the banner for the run.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "marketing/GameStatus.h"
#include "marketing/MarketingConfigs.h"
#include "marketing/ads/AdsManager.h"
#include "marketing/analytics/AnalyticsManager.h"
#include "marketing/native/NativeManager.h"
#include "marketing/purchase/InAppPurchaseManager.h"
#include "marketing/tracking/AppTrackingManager.h"

#include <memory>

namespace VantorGames::Marketing {

class MarketingManager : public engine::Component {
public:
    // Set when the scene is assembled.
    engine::Ref<Ads::AdsManager> adsManager;
    engine::Ref<Analytics::AnalyticsManager> analyticsManager;
    engine::Ref<AppTracking::AppTrackingManager> appTrackingManager;
    engine::Ref<InAppPurchase::InAppPurchaseManager> inAppPurchaseManager;
    engine::Ref<Native::NativeManager> nativeManager;
    // The authored asset (not owned); after start-up it points at the configuration in force.
    const Marketing::MarketingConfigs* marketingConfigs = nullptr;

    // The one manager, stored on creation; null when the scene has none.
    static MarketingManager* Instance() { return _instance.get(); }
    // Null before start-up (level reports are then skipped).
    static Marketing::GameStatus* GameStatus();
    // Each null when the scene has none.
    static Ads::AdsManager* Ads();
    static Analytics::AnalyticsManager* Analytics();
    static AppTracking::AppTrackingManager* AppTracking();
    static InAppPurchase::InAppPurchaseManager* InAppPurchase();
    static Native::NativeManager* Native();

    // Runs the start-up on the instance.
    static void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeDescriptor<MarketingManager>& d);

private:
    void RunStartUp();
    void TakeConfigsInForce();
    void SubscribeToManagers();
    void GameStatus_OnCurrentGameStateChanged(Marketing::GameStatus::GameState state, const Parameters* parameters);
    void GameStatus_OnTotalPlayTimeInMinutesChanged(int minutes);
    void AdsManager_OnInterstitialShowStarted();
    void AdsManager_OnInterstitialShowCompleted(bool success);
    void AdsManager_OnRewardedShowStarted(const std::string& origin);
    void AdsManager_OnRewardedShowCompleted(bool success, const std::string& origin);
    void InAppPurchaseManager_OnNoAdsPurchaseStatusChanged(bool isPurchased);
    void TryShowEndOfLevelInterstitial();

    static inline engine::Ref<MarketingManager> _instance;
    // Made at start-up when no configuration is in force yet.
    std::unique_ptr<Marketing::MarketingConfigs> _workingConfigs;
    std::unique_ptr<Marketing::GameStatus> _gameStatus;
    bool _isInitialized = false;
};

}  // namespace VantorGames::Marketing
