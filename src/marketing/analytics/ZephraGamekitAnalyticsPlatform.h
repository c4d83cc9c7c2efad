#pragma once
// The analytics adapter of the publisher's SDK: each report becomes the SDK's call (here the
// engine's analytics service, the local stand-in that writes one JSON line per event). Level
// reports carry the level identifier as the text parameter "level_id". Ready at once. Without a
// service the reports are dropped.

#include "marketing/analytics/AnalyticsPlatformBase.h"

namespace engine {
class AnalyticsService;
}

namespace VantorGames::Marketing::Analytics {

class ZephraGamekitAnalyticsPlatform final : public AnalyticsPlatformBase {
public:
    // `sdk` is not owned and must outlive the adapter; it may be null.
    explicit ZephraGamekitAnalyticsPlatform(engine::AnalyticsService* sdk) : _sdk(sdk) {}

    void SendEvent(std::string_view eventName, int readableLinearLevelIndex, const Parameters* parameters) override;
    // Marketing events (ads, purchases) go to the SDK's marketing channel, so the event log holds
    // them next to the level reports.
    void SendMarketingEvent(std::string_view eventName, int readableLinearLevelIndex,
                            const Parameters* parameters) override;
    void LevelStarted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters) override;
    void LevelCompleted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters) override;
    void LevelFailed(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters) override;
    void Transaction(std::string_view type, int level, std::int64_t amount, std::int64_t finalAmount,
                     std::string_view source) override;

protected:
    void OnInitialize() override { InitializeCompleted(); }

private:
    enum class LevelReport { Started, Completed, Failed };
    void SendLevel(LevelReport report, int level, const std::string& levelID, const Parameters* parameters);

    engine::AnalyticsService* _sdk;
};

}  // namespace VantorGames::Marketing::Analytics
