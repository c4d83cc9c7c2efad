/*
 * Forwards each report to the engine's analytics service and then logs what was sent. Parameter
 * bags first pass through ZephraHelper, which copies them into the service's own parameter type.
 * The three level reports share SendLevel, which also attaches the level identifier. Without a
 * service each report returns before converting or logging anything.
 */
#include "marketing/analytics/ZephraGamekitAnalyticsPlatform.h"

#include "engine/services/AnalyticsService.h"
#include "marketing/analytics/ZephraHelper.h"
#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"

namespace VantorGames::Marketing::Analytics {

using Utilities::MarketingUtilities;
using Utilities::SDKLog;

void ZephraGamekitAnalyticsPlatform::SendEvent(std::string_view eventName, int readableLinearLevelIndex,
                                               const Parameters* parameters) {
    if (!_sdk) return;
    const auto converted = ZephraHelper::ConvertForZephra(parameters);
    // An absent bag is passed on as null, not as an empty object. The pointer refers to the local
    // copy, so it is valid only until this method returns.
    _sdk->DesignEvent(eventName, readableLinearLevelIndex, converted ? &*converted : nullptr);
    SDKLog::Info("Zephra event sent for {} (Level:{}, {})", eventName, readableLinearLevelIndex,
                 MarketingUtilities::ParamsToString(parameters));
}

void ZephraGamekitAnalyticsPlatform::SendMarketingEvent(std::string_view eventName, int readableLinearLevelIndex,
                                                        const Parameters* parameters) {
    if (!_sdk) return;
    const auto converted = ZephraHelper::ConvertForZephra(parameters);
    _sdk->MarketingEvent(eventName, readableLinearLevelIndex, converted ? &*converted : nullptr);
    SDKLog::Info("Zephra marketing event sent for {} (Level:{}, {})", eventName, readableLinearLevelIndex,
                 MarketingUtilities::ParamsToString(parameters));
}

void ZephraGamekitAnalyticsPlatform::LevelStarted(int readableLinearLevelIndex, const std::string& levelID,
                                                  const Parameters* parameters) {
    SendLevel(LevelReport::Started, readableLinearLevelIndex, levelID, parameters);
}

void ZephraGamekitAnalyticsPlatform::LevelCompleted(int readableLinearLevelIndex, const std::string& levelID,
                                                    const Parameters* parameters) {
    SendLevel(LevelReport::Completed, readableLinearLevelIndex, levelID, parameters);
}

void ZephraGamekitAnalyticsPlatform::LevelFailed(int readableLinearLevelIndex, const std::string& levelID,
                                                 const Parameters* parameters) {
    SendLevel(LevelReport::Failed, readableLinearLevelIndex, levelID, parameters);
}

// Does the work of all three level reports; the report value picks both the service call and the
// name written to the log.
void ZephraGamekitAnalyticsPlatform::SendLevel(LevelReport report, int level, const std::string& levelID,
                                               const Parameters* parameters) {
    if (!_sdk) return;
    // The level calls always get a parameter object: an absent bag becomes an empty one, so there
    // is somewhere to put the level identifier.
    engine::AnalyticsParameters converted = ZephraHelper::ConvertForZephra(parameters).value_or(engine::AnalyticsParameters{});
    // Goes on the converted copy, after the caller's texts; the caller's bag stays unchanged.
    converted.texts.emplace_back("level_id", levelID);
    // Indexed by the numeric value of LevelReport, so the order must match the enum: Completed is
    // 1 and gives "Level Completed". A new enum value needs an entry here and a case below.
    static constexpr const char* names[] = {"Level Started", "Level Completed", "Level Failed"};
    switch (report) {
        case LevelReport::Started: _sdk->LevelStarted(level, converted); break;
        case LevelReport::Completed: _sdk->LevelCompleted(level, converted); break;
        case LevelReport::Failed: _sdk->LevelFailed(level, converted); break;
    }
    // Prints the caller's original bag, which lacks level_id, hence the separate LevelID field.
    SDKLog::Info("Zephra event sent for {} (Level:{}, LevelID:{}, {})", names[static_cast<int>(report)], level,
                 levelID, MarketingUtilities::ParamsToString(parameters));
}

void ZephraGamekitAnalyticsPlatform::Transaction(std::string_view type, int level, std::int64_t amount,
                                                 std::int64_t finalAmount, std::string_view source) {
    if (!_sdk) return;
    _sdk->Transaction(type, level, amount, finalAmount, source);
    SDKLog::Info("Zephra transaction event sent (Type:{}, Level:{}, Amount:{}, FinalAmount:{}, Source:{})", type, level,
                 amount, finalAmount, source);
}

}  // namespace VantorGames::Marketing::Analytics
