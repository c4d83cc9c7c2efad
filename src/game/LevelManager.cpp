/*
 * Turns a saved level number that may run past the authored list into one entry, and keeps at most
 * one built level at a time. CreateLevel unloads the previous level, picks the entry, builds its
 * template under this object and initialises it before announcing it. UnloadLevel announces first
 * and destroys afterwards, so listeners of both events receive a level that still exists.
 */
#include "game/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/PlayerPrefKeys.h"
#include "runner/RunnerLevel.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>

void LevelManager::Initialize() {
    _sessionInitialLinearLevelIndex = LinearLevelIndex();
    _isInitialized = true;
}

int LevelManager::LinearLevelIndex() { return GenericUtilities::GetSavedCount(PlayerPrefKeys::LinearLevelIndex, 0); }

void LevelManager::SetLinearLevelIndex(int index) { engine::PlayerPrefs::SetInt(PlayerPrefKeys::LinearLevelIndex, index); }

int LevelManager::ReadableLinearLevelIndexForSession() const {
    // Counts from 1: a session that began at index 7 and is now at 9 gives 3. The base is taken in
    // Initialize, which must run first.
    return LinearLevelIndex() - _sessionInitialLinearLevelIndex + 1;
}

RunnerLevel* LevelManager::CurrentRunnerLevelInstance() const { return _currentRunnerLevel.get(); }

const LevelData* LevelManager::GetCurrentLevelData(int i) const {
    if (enableTestLevel) return &testLevel;
    const int n = static_cast<int>(levelDatas.size());
    if (n == 0) {
        engine::Log::Error("the level list is empty: no level can be played");
        return nullptr;
    }
    // A broken save cannot point before the first level.
    i = std::max(i, 0);
    if (i < n) return &levelDatas[static_cast<std::size_t>(i)];
    const GameConfigs* configs = GameConfigs::Instance();
    // Capping the skip at n - 1 keeps n - s at least 1, so the modulo below cannot divide by zero.
    const int s = std::clamp(configs ? configs->LevelSkipCountAtRepeat : 0, 0, n - 1);
    // Past the end, only entries s to n - 1 repeat: with n = 10 and s = 3, index 10 gives 3, 16
    // gives 9 and 17 gives 3 again.
    return &levelDatas[static_cast<std::size_t>(s + (i - s) % (n - s))];
}

void LevelManager::CreateLevel(int linearLevelIndex) {
    UnloadLevel();
    const LevelData* data = GetCurrentLevelData(linearLevelIndex);
    const GameContent* content = GameContent::Active();
    if (!data || !content) return;
    _currentLevelData = *data;
    engine::GameObject* object = content->Templates().Instantiate(data->LevelTemplate, scene(), &transform());
    RunnerLevel* level = object ? object->GetComponent<RunnerLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("Runner Level reference is null!");
        if (object) scene().Destroy(*object);
        _currentLevelData.reset();
        return;
    }
    object->transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    object->transform().SetLocalScale(glm::vec3(1.0f));
    level->Initialize();
    // Stored only after Initialize, so CurrentRunnerLevelInstance is null while the level
    // initialises but valid for listeners of the event.
    _currentRunnerLevel.Reset(level);
    OnRunnerLevelCreated.Raise(*level);
}

void LevelManager::UnloadLevel() {
    RunnerLevel* level = _currentRunnerLevel.get();
    if (!level) return;
    OnBeforeRunnerLevelDestroyed.Raise(*level);
    scene().Destroy(level->gameObject());
    _currentLevelData.reset();
    // Clearing the reference makes a second call return early, without raising the event again.
    _currentRunnerLevel.Reset();
}

void LevelManager::Describe(engine::TypeDescriptor<LevelManager>& d) {
    d.Field("levelDatas", &LevelManager::levelDatas);
    d.Field("enableTestLevel", &LevelManager::enableTestLevel);
    d.Field("testLevel", &LevelManager::testLevel);
}
