#pragma once
// The base of the five marketing managers (ads, analytics, app tracking, in-app purchase,
// native). Initialize hands over the layer's game status and the configuration in force, marks
// the manager Working and runs its own start-up (OnInitialize); the manager reports Done through
// InitializeCompleted once its platforms are ready, which may be at once, later or never.
// Initializing again restarts from Working.

#include "engine/core/Component.h"
#include "marketing/InitializeProcess.h"

namespace VantorGames::Marketing {

class GameStatus;
class MarketingConfigs;

class ManagerBase : public engine::Component, public InitializeProcess {
public:
    // Null before Initialize; both outlive the manager (the marketing manager owns them).
    Marketing::GameStatus* GameStatus() const { return _gameStatus; }
    Marketing::MarketingConfigs* MarketingConfigs() const { return _marketingConfigs; }

    void Initialize(Marketing::GameStatus& gameStatus, Marketing::MarketingConfigs& marketingConfigs);

protected:
    virtual void OnInitialize() = 0;

private:
    Marketing::GameStatus* _gameStatus = nullptr;
    Marketing::MarketingConfigs* _marketingConfigs = nullptr;
};

}  // namespace VantorGames::Marketing
