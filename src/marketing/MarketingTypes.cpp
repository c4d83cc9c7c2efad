#include "marketing/MarketingTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "marketing/MarketingManager.h"
#include "marketing/ads/AdsManager.h"
#include "marketing/analytics/AnalyticsManager.h"

namespace VantorGames::Marketing {

void RegisterMarketingTypes(engine::TypeRegistry& registry) {
    registry.Register<MarketingManager, engine::Component>("MarketingManager");
    registry.Register<Analytics::AnalyticsManager, engine::Component>("AnalyticsManager");
    registry.Register<Ads::AdsManager, engine::Component>("AdsManager");
}

}  // namespace VantorGames::Marketing
