#pragma once
// The one entry point through which the game reports what the player does. Each report is
// logged and handed to the publisher's analytics (here the engine's analytics service, which
// writes the local event log); with no service the reports are only logged. Reports never fail
// towards the caller.

#include "engine/core/Component.h"
#include "marketing/Parameters.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class AnalyticsService;
}

namespace VantorGames::Marketing {
class GameStatus;
}

namespace VantorGames::Marketing::Analytics {

class AnalyticsManager : public engine::Component {
public:
    // Not owned; must outlive this manager.
    void SetAnalyticsService(engine::AnalyticsService* service) { _service = service; }
    // The status whose current level number transactions carry; not owned.
    void Initialize(const GameStatus* gameStatus) { _gameStatus = gameStatus; }

    // Level reports carry the identifier as the text parameter "level_id".
    void LevelStarted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters);
    void LevelCompleted(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters);
    void LevelFailed(int readableLinearLevelIndex, const std::string& levelID, const Parameters* parameters);
    // A change of a currency balance at the current level.
    void Transaction(std::string_view type, std::int64_t amount, std::int64_t finalAmount, std::string_view source);

private:
    enum class LevelReport { Started, Completed, Failed };
    void SendLevel(LevelReport report, int level, const std::string& levelID, const Parameters* parameters);

    engine::AnalyticsService* _service = nullptr;
    const GameStatus* _gameStatus = nullptr;
};

}  // namespace VantorGames::Marketing::Analytics
