#pragma once
// The level's chips: the chip items on the manager's direct children. It hears the character's
// road distance and reports every chip the character has reached with the chip's tier; the
// gameplay controller turns the report into a skill and sends the chip down the belt. A level
// without this manager simply has no chips.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RunnerLevelManagerBase.h"
#include "squad/SkillTier.h"

#include <vector>

class MiniGameChipItem;

class MiniGameItemManager : public RunnerLevelManagerBase {
public:
    // Authored: drop a chip from the list once reported.
    bool discardMiniGameItemOnCollect = false;

    // From the last chip of the list to the first, reports each one CanCollectMiniGameItem
    // allows (and drops it when discardMiniGameItemOnCollect).
    void MainPlayerDistanceUpdated(float mainPlayerDistance);
    // Not collected yet and the distance has reached the chip's road distance.
    static bool CanCollectMiniGameItem(MiniGameChipItem& chip, float distance);
    // Reports the chip at once, wherever the character is.
    void CollectMiniGameItem(MiniGameChipItem& chip);

    const std::vector<engine::Ref<MiniGameChipItem>>& MiniGameItems() const { return _miniGameItems; }

    // (chip, its tier when reported)
    engine::Event<MiniGameChipItem&, SkillTier> OnMiniGameItemCollected;

    void OnDestroy() override { OnMiniGameItemCollected.Clear(); }

    static void Describe(engine::TypeDescriptor<MiniGameItemManager>& d);

protected:
    // Gathers the chips and initialises each with the configuration's base value.
    void OnInitialize() override;
    // The chips never switch with the level.
    void OnActiveStateChanged(bool /*isActive*/) override {}
    // Gathers again and puts the chips still on the road back on their road coordinates.
    void OnLevelRefresh(RunnerLevel& runnerLevel) override;

private:
    void GatherItems();

    std::vector<engine::Ref<MiniGameChipItem>> _miniGameItems;
};
