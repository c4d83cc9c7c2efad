#pragma once
// The marketing layer's view of the game: which level is current, which phase of it the player
// is in, and how long the player has played in total. The game manager reports each level's life
// through the four level calls; each becomes a change of the status's own state, which the
// marketing manager turns into reports.

#include "engine/core/Event.h"
#include "engine/reflect/EnumDescriptor.h"
#include "marketing/Parameters.h"

#include <optional>
#include <string>

namespace VantorGames::Marketing {

class GameStatus {
public:
    // Not the game manager's states: the marketing layer's own phases of a level.
    enum class GameState { None = 0, Menu = 1, Gameplay = 2, FinishSuccess = 3, FinishFail = 4, Unload = 5 };

    static constexpr const char* TotalPlayTimeSaveKey = "TotalPlayTime";
    static constexpr float PlayTimeSaveInterval = 1.0f;

    GameStatus();

    // Each with the 1-based level number and the level's identifier as text.
    void LevelPrepared(int readableLevelIndex, const std::string& levelUniqueID, const Parameters* parameters);
    void LevelStarted(int readableLevelIndex, const std::string& levelUniqueID, const Parameters* parameters);
    void LevelFinished(int readableLevelIndex, const std::string& levelUniqueID, bool success,
                       const Parameters* parameters);
    void LevelUnloaded(int readableLevelIndex, const std::string& levelUniqueID, const Parameters* parameters);

    // Not filtered: a change to the same state is raised all the same.
    void ChangeCurrentGameState(GameState newState, const Parameters* parameters);
    // Every frame once the marketing layer is initialised: saves the play time once a second.
    void OnUpdate();

    GameState CurrentGameState() const { return _currentGameState; }
    int CurrentReadableLevelIndex() const { return _currentReadableLevelIndex; }
    const std::optional<std::string>& CurrentLevelUniqueID() const { return _currentLevelUniqueID; }
    // 1 for the first level played in this run of the game.
    int CurrentReadableLevelIndexForSession() const;
    float PreviousTotalPlayTime() const { return _previousTotalPlayTime; }
    float TotalPlayTime() const;
    int TotalPlayTimeInMinutes() const;

    engine::Event<float> OnTotalPlayTimeChanged;
    engine::Event<int> OnTotalPlayTimeInMinutesChanged;
    engine::Event<GameState, const Parameters*> OnCurrentGameStateChanged;

    friend void DescribeEnum(engine::EnumDescriptor<GameState>& d) {
        d.Value("None", GameState::None)
            .Value("Menu", GameState::Menu)
            .Value("Gameplay", GameState::Gameplay)
            .Value("FinishSuccess", GameState::FinishSuccess)
            .Value("FinishFail", GameState::FinishFail)
            .Value("Unload", GameState::Unload);
    }

private:
    GameState _currentGameState = GameState::None;
    int _currentReadableLevelIndex = 0;
    std::optional<std::string> _currentLevelUniqueID;
    float _previousTotalPlayTime = 0;
    int _sessionStartingReadableLevelIndex = 0;
    double _sessionStartTime = 0;
    int _lastCheckedTimeInMinutes = -1;
    double _lastPlayTimeSave = 0;
};

}  // namespace VantorGames::Marketing
