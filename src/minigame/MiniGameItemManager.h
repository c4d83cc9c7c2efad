#pragma once
// The level's chips: it hears the character's distance and reports each chip collected with
// its tier. Chips arrive with the mini game itself; a level without this manager simply has
// none.

#include "engine/core/Event.h"
#include "runner/RunnerLevelManagerBase.h"
#include "squad/SkillTier.h"

class MiniGameChipItem;

class MiniGameItemManager : public RunnerLevelManagerBase {
public:
    void MainPlayerDistanceUpdated(float /*distance*/) {}
    void CollectMiniGameItem(MiniGameChipItem& /*item*/) {}

    // (item, tier)
    engine::Event<MiniGameChipItem&, SkillTier> OnMiniGameItemCollected;

protected:
    void OnInitialize() override {}
    void OnActiveStateChanged(bool /*isActive*/) override {}
    void OnLevelRefresh(RunnerLevel& /*runnerLevel*/) override {}
};
