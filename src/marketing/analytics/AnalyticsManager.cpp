#include "marketing/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "marketing/GameStatus.h"

namespace VantorGames::Marketing::Analytics {

namespace {

engine::AnalyticsParameters Convert(const Parameters* parameters) {
    engine::AnalyticsParameters converted;
    if (!parameters) return converted;
    converted.texts = parameters->stringVals();
    converted.integers = parameters->intVals();
    converted.floats = parameters->doubleVals();
    converted.customData = parameters->customData();
    return converted;
}

}  // namespace

void AnalyticsManager::LevelStarted(int level, const std::string& levelID, const Parameters* parameters) {
    SendLevel(LevelReport::Started, level, levelID, parameters);
}

void AnalyticsManager::LevelCompleted(int level, const std::string& levelID, const Parameters* parameters) {
    SendLevel(LevelReport::Completed, level, levelID, parameters);
}

void AnalyticsManager::LevelFailed(int level, const std::string& levelID, const Parameters* parameters) {
    SendLevel(LevelReport::Failed, level, levelID, parameters);
}

void AnalyticsManager::SendLevel(LevelReport report, int level, const std::string& levelID,
                                 const Parameters* parameters) {
    static constexpr const char* names[] = {"Level Start", "Level Complete", "Level Fail"};
    engine::Log::Info("Send event request for {} (Level:{}, LevelID:{})", names[static_cast<int>(report)], level,
                      levelID);
    if (!_service) return;
    engine::AnalyticsParameters converted = Convert(parameters);
    converted.texts.emplace_back("level_id", levelID);
    switch (report) {
        case LevelReport::Started: _service->LevelStarted(level, converted); break;
        case LevelReport::Completed: _service->LevelCompleted(level, converted); break;
        case LevelReport::Failed: _service->LevelFailed(level, converted); break;
    }
}

void AnalyticsManager::Transaction(std::string_view type, std::int64_t amount, std::int64_t finalAmount,
                                   std::string_view source) {
    const int level = _gameStatus ? _gameStatus->CurrentReadableLevelIndex() : 0;
    engine::Log::Info("Transaction event request (Type:{}, Level:{}, Amount:{}, FinalAmount:{}, Source:{})", type,
                      level, amount, finalAmount, source);
    if (_service) _service->Transaction(type, level, amount, finalAmount, source);
}

}  // namespace VantorGames::Marketing::Analytics
