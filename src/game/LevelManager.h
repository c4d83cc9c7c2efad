#pragma once
// Decides which level is played and builds and destroys the level object. The level index is
// saved ("LinearLevelIndex", read and written on every access); it counts levels played and
// never wraps, while the level data chosen for it does: the whole list plays once in order,
// then the entries from LevelSkipCountAtRepeat on repeat for ever (the first ones, tutorials,
// never come back). With the test level switched on every index plays the test level.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/reflect/TypeDescriptor.h"
#include "game/LevelData.h"

#include <optional>
#include <vector>

class RunnerLevel;

class LevelManager : public engine::Singleton<LevelManager> {
public:
    // The play order.
    std::vector<LevelData> levelDatas;
    bool enableTestLevel = false;
    LevelData testLevel;

    // Records the level index this run of the game starts at.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // Unloads the current level, then builds and initialises the level for the index.
    void CreateLevel(int linearLevelIndex);
    // Destroys the current level, if any.
    void UnloadLevel();
    // The entry for an index (see above); null when the list is empty.
    const LevelData* GetCurrentLevelData(int linearLevelIndex) const;
    // Kept for the debug option of that name; the save is already wiped by then.
    void HardRestart() {}

    static int LinearLevelIndex();
    static void SetLinearLevelIndex(int index);
    static int ReadableLinearLevelIndex() { return LinearLevelIndex() + 1; }
    // 1 for the first level played in this run of the game.
    int ReadableLinearLevelIndexForSession() const;
    // The current level data's ID, or -1 when no level is loaded.
    int CurrentLevelUniqueID() const { return _currentLevelData ? _currentLevelData->ID : -1; }
    const std::optional<LevelData>& CurrentLevelData() const { return _currentLevelData; }
    RunnerLevel* CurrentRunnerLevelInstance() const;

    engine::Event<RunnerLevel&> OnRunnerLevelCreated;
    engine::Event<RunnerLevel&> OnBeforeRunnerLevelDestroyed;

    static void Describe(engine::TypeDescriptor<LevelManager>& d);

private:
    std::optional<LevelData> _currentLevelData;
    engine::Ref<RunnerLevel> _currentRunnerLevel;
    int _sessionInitialLinearLevelIndex = 0;
    bool _isInitialized = false;
};
