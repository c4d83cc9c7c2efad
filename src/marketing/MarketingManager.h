#pragma once
// The game's door to the maker's marketing layer: the level status (GameStatus) and the
// analytics manager. Start-up creates the status and reacts to its changes with the level
// reports. Advertisements, purchases, app tracking and native prompts join this frame later;
// without an ad platform that shows interstitials by itself, finished levels are reported as
// completed or failed when they finish.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "marketing/GameStatus.h"
#include "marketing/ads/AdsManager.h"
#include "marketing/analytics/AnalyticsManager.h"

#include <memory>

namespace VantorGames::Marketing {

class MarketingManager : public engine::Component {
public:
    engine::Ref<Ads::AdsManager> adsManager;
    engine::Ref<Analytics::AnalyticsManager> analyticsManager;

    // The one manager, stored on creation; null when the scene has none.
    static MarketingManager* Instance() { return _instance.get(); }
    // Null before Initialize ran (level reports are then skipped).
    static Marketing::GameStatus* GameStatus();
    static Analytics::AnalyticsManager* Analytics();
    // Null when the scene has no ads manager.
    static Ads::AdsManager* Ads();

    // Once, after loading: creates the game status and starts the managers.
    static void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeDescriptor<MarketingManager>& d) {
        d.Field("adsManager", &MarketingManager::adsManager);
        d.Field("analyticsManager", &MarketingManager::analyticsManager);
    }

private:
    void RunStartUp();
    void GameStatus_OnCurrentGameStateChanged(Marketing::GameStatus::GameState state, const Parameters* parameters);

    static inline engine::Ref<MarketingManager> _instance;
    std::unique_ptr<Marketing::GameStatus> _gameStatus;
    bool _isInitialized = false;
};

}  // namespace VantorGames::Marketing
