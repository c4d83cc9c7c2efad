/*
 * Tracks the current level, its phase and the play time, and announces changes as events. The four
 * level calls each end in ChangeCurrentGameState. Of these, LevelPrepared alone records the level,
 * so it has to come first for the session numbers and for listeners that ask for the current
 * level. OnUpdate saves and announces the play time, which is the total saved by earlier runs plus
 * the time since construction.
 */
#include "marketing/GameStatus.h"

#include "engine/core/Time.h"
#include "engine/save/PlayerPrefs.h"
#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"

#include <cmath>

namespace VantorGames::Marketing {

using Utilities::SDKLog;

GameStatus::GameStatus() {
    SDKLog::Info("Game status created.");
    _sessionStartTime = engine::Time::realtimeSinceStartup();
    _previousTotalPlayTime = engine::PlayerPrefs::GetFloat(TotalPlayTimeSaveKey, 0.0f);
}

void GameStatus::LevelPrepared(int readableLevelIndex, const std::string& levelUniqueID, const Parameters* parameters) {
    _currentLevelUniqueID = levelUniqueID;
    _currentReadableLevelIndex = readableLevelIndex;
    // 0 means no level prepared yet; the first one becomes the base for session numbers and later
    // ones leave it alone.
    if (_sessionStartingReadableLevelIndex <= 0) _sessionStartingReadableLevelIndex = readableLevelIndex;
    SDKLog::Info("Level {} prepared. Session level {}.", readableLevelIndex, CurrentReadableLevelIndexForSession());
    ChangeCurrentGameState(GameState::Menu, parameters);
}

// The number passed in is used for the log alone; the current level stays the one LevelPrepared
// stored.
void GameStatus::LevelStarted(int readableLevelIndex, const std::string& /*levelUniqueID*/,
                              const Parameters* parameters) {
    SDKLog::Info("Level {} started. Session level {}.", readableLevelIndex, CurrentReadableLevelIndexForSession());
    ChangeCurrentGameState(GameState::Gameplay, parameters);
}

void GameStatus::LevelFinished(int readableLevelIndex, const std::string& /*levelUniqueID*/, bool success,
                               const Parameters* parameters) {
    SDKLog::Info("Level {} finished. Session level {}.", readableLevelIndex, CurrentReadableLevelIndexForSession());
    ChangeCurrentGameState(success ? GameState::FinishSuccess : GameState::FinishFail, parameters);
}

void GameStatus::LevelUnloaded(int readableLevelIndex, const std::string& /*levelUniqueID*/,
                               const Parameters* parameters) {
    SDKLog::Info("Level {} unloaded. Session level {}.", readableLevelIndex, CurrentReadableLevelIndexForSession());
    ChangeCurrentGameState(GameState::Unload, parameters);
}

void GameStatus::ChangeCurrentGameState(GameState newState, const Parameters* parameters) {
    SDKLog::Info("Game state changed as {}", Utilities::MarketingUtilities::NameOf(newState));
    // Stored before the event, so a listener that asks for CurrentGameState sees the new state.
    _currentGameState = newState;
    OnCurrentGameStateChanged.Raise(newState, parameters);
}

void GameStatus::OnUpdate() {
    const double now = engine::Time::realtimeSinceStartup();
    if (now - _lastPlayTimeSave < PlayTimeSaveInterval) return;
    const float total = TotalPlayTime();
    engine::PlayerPrefs::SetFloat(TotalPlayTimeSaveKey, total);
    _lastPlayTimeSave = now;
    OnTotalPlayTimeChanged.Raise(total);
    // The last minute starts at -1, so the first check raises an event even for 0 minutes. With
    // 125 seconds saved from earlier runs it raises 2, then 3 once the total reaches 180 seconds.
    // If several minutes pass between checks, one event carries the latest.
    if (_lastCheckedTimeInMinutes < TotalPlayTimeInMinutes()) {
        _lastCheckedTimeInMinutes = TotalPlayTimeInMinutes();
        OnTotalPlayTimeInMinutesChanged.Raise(_lastCheckedTimeInMinutes);
    }
}

// A run that starts at level 7 counts it as 1, and level 9 as 9 - 7 + 1 = 3.
int GameStatus::CurrentReadableLevelIndexForSession() const {
    return _currentReadableLevelIndex - _sessionStartingReadableLevelIndex + 1;
}

float GameStatus::TotalPlayTime() const {
    // The difference is taken in double and narrowed afterwards, which keeps precision when the
    // clock is large.
    return _previousTotalPlayTime + static_cast<float>(engine::Time::realtimeSinceStartup() - _sessionStartTime);
}

int GameStatus::TotalPlayTimeInMinutes() const { return static_cast<int>(std::floor(TotalPlayTime() / 60.0f)); }

}  // namespace VantorGames::Marketing
