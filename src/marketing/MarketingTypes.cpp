/*
 * Gives the engine's type registry each marketing class with its parent class and the name it is
 * registered under.
 */
#include "marketing/MarketingTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "marketing/MarketingManager.h"
#include "marketing/ads/InterstitialDummyPanel.h"
#include "marketing/ads/RewardedDummyPanel.h"

namespace VantorGames::Marketing {

// A class left out here has no registered name, so a new manager or panel needs its own line.
void RegisterMarketingTypes(engine::TypeRegistry& registry) {
    registry.Register<MarketingManager, engine::Component>("MarketingManager");
    // The parent is registered ahead of the five managers that name it as their base.
    registry.Register<ManagerBase, engine::Component>("ManagerBase");
    registry.Register<Ads::AdsManager, ManagerBase>("AdsManager");
    registry.Register<Analytics::AnalyticsManager, ManagerBase>("AnalyticsManager");
    registry.Register<AppTracking::AppTrackingManager, ManagerBase>("AppTrackingManager");
    registry.Register<InAppPurchase::InAppPurchaseManager, ManagerBase>("InAppPurchaseManager");
    registry.Register<Native::NativeManager, ManagerBase>("NativeManager");
    registry.Register<Ads::InterstitialDummyPanel, engine::Component>("InterstitialDummyPanel");
    registry.Register<Ads::RewardedDummyPanel, engine::Component>("RewardedDummyPanel");
}

}  // namespace VantorGames::Marketing
