#pragma once
// The publisher's analytics: fire-and-forget reports that never fail towards the caller. The
// operations mirror the SDK calls the game's analytics adapter makes, so the adapter stays a
// plain translation: it puts the level identifier into the parameters ("level_id") itself.

#include "engine/services/AnalyticsParameters.h"

#include <cstdint>
#include <string_view>

namespace engine {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // A named event at `level` (the 1-based level number); `parameters` may be absent.
    virtual void DesignEvent(std::string_view eventName, int level, const AnalyticsParameters* parameters) = 0;
    // The same for the marketing channel (ads watched, purchases), which the publisher routes to
    // its attribution partners rather than to the game's dashboards.
    virtual void MarketingEvent(std::string_view eventName, int level, const AnalyticsParameters* parameters) = 0;

    virtual void LevelStarted(int level, const AnalyticsParameters& parameters) = 0;
    virtual void LevelCompleted(int level, const AnalyticsParameters& parameters) = 0;
    virtual void LevelFailed(int level, const AnalyticsParameters& parameters) = 0;

    // A change of a currency balance: `type` names the currency, `amount` is the change,
    // `finalAmount` the balance after it, `source` what caused it.
    virtual void Transaction(std::string_view type, int level, std::int64_t amount, std::int64_t finalAmount,
                             std::string_view source) = 0;
};

}  // namespace engine
