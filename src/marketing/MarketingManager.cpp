#include "marketing/MarketingManager.h"

#include "engine/core/Log.h"

namespace VantorGames::Marketing {

Marketing::GameStatus* MarketingManager::GameStatus() {
    MarketingManager* manager = Instance();
    return manager ? manager->_gameStatus.get() : nullptr;
}

Analytics::AnalyticsManager* MarketingManager::Analytics() {
    MarketingManager* manager = Instance();
    return manager ? manager->analyticsManager.get() : nullptr;
}

Ads::AdsManager* MarketingManager::Ads() {
    MarketingManager* manager = Instance();
    return manager ? manager->adsManager.get() : nullptr;
}

void MarketingManager::Initialize() {
    if (MarketingManager* manager = Instance()) manager->RunStartUp();
}

void MarketingManager::Awake() { _instance.Reset(this); }

void MarketingManager::RunStartUp() {
    engine::Log::Info("MarketingManager initialize started.");
    _gameStatus = std::make_unique<Marketing::GameStatus>();
    _gameStatus->OnCurrentGameStateChanged.Subscribe(
        *this, [this](Marketing::GameStatus::GameState state, const Parameters* parameters) {
            GameStatus_OnCurrentGameStateChanged(state, parameters);
        });
    if (auto* analytics = analyticsManager.get()) analytics->Initialize(_gameStatus.get());
    _isInitialized = true;
    engine::Log::Info("MarketingManager initialized.");
}

void MarketingManager::Update() {
    if (_isInitialized) _gameStatus->OnUpdate();
}

void MarketingManager::GameStatus_OnCurrentGameStateChanged(Marketing::GameStatus::GameState state,
                                                             const Parameters* parameters) {
    auto* analytics = analyticsManager.get();
    if (!analytics) return;
    const int level = _gameStatus->CurrentReadableLevelIndex();
    const std::string id = _gameStatus->CurrentLevelUniqueID().value_or("");
    switch (state) {
        case Marketing::GameStatus::GameState::Gameplay: analytics->LevelStarted(level, id, parameters); break;
        case Marketing::GameStatus::GameState::FinishSuccess: analytics->LevelCompleted(level, id, parameters); break;
        case Marketing::GameStatus::GameState::FinishFail: analytics->LevelFailed(level, id, parameters); break;
        default: break;
    }
}

}  // namespace VantorGames::Marketing
