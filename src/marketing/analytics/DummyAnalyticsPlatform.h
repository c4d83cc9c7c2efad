#pragma once
// An analytics adapter for running without the publisher's SDK: ready at once, and every
// report is dropped. The analytics manager creates the publisher's adapter; this one serves
// builds and tests that want the manager's logging without any event sink.

#include "marketing/analytics/AnalyticsPlatformBase.h"

namespace VantorGames::Marketing::Analytics {

class DummyAnalyticsPlatform final : public AnalyticsPlatformBase {
public:
    void SendEvent(std::string_view, int, const Parameters*) override {}
    void SendMarketingEvent(std::string_view, int, const Parameters*) override {}
    void LevelStarted(int, const std::string&, const Parameters*) override {}
    void LevelCompleted(int, const std::string&, const Parameters*) override {}
    void LevelFailed(int, const std::string&, const Parameters*) override {}
    void Transaction(std::string_view, int, std::int64_t, std::int64_t, std::string_view) override {}

protected:
    void OnInitialize() override { InitializeCompleted(); }
};

}  // namespace VantorGames::Marketing::Analytics
