/*
 * Builds a list of chips from the direct children and raises an event for those the player's
 * distance has reached. It never marks a chip as collected itself: unless a listener does so or
 * discarding is on, the chip is reported again at the next distance update. Initialisation and
 * level refresh both rebuild the list.
 */
#include "minigame/MiniGameItemManager.h"

#include "engine/core/GameObject.h"
#include "game/GameConfigs.h"
#include "minigame/MiniGameChipItem.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <algorithm>

void MiniGameItemManager::Describe(engine::TypeDescriptor<MiniGameItemManager>& d) {
    d.Field("discardMiniGameItemOnCollect", &MiniGameItemManager::discardMiniGameItemOnCollect);
}

void MiniGameItemManager::GatherItems() {
    _miniGameItems.clear();
    for (engine::Transform* child : transform().children()) {
        MiniGameChipItem* chip = child->gameObject().GetComponent<MiniGameChipItem>();
        if (!chip) continue;
        const bool listed = std::any_of(_miniGameItems.begin(), _miniGameItems.end(),
                                        [chip](const engine::Ref<MiniGameChipItem>& ref) { return ref.get() == chip; });
        if (!listed) _miniGameItems.emplace_back(chip);
    }
}

void MiniGameItemManager::OnInitialize() {
    GatherItems();
    const GameConfigs* configs = GameConfigs::Instance();
    // With no active configuration, a default-constructed one supplies the value, so the chips are
    // still initialised.
    const float baseMaxValue = configs ? configs->MiniGameItemBaseMaxValue : GameConfigs().MiniGameItemBaseMaxValue;
    for (const engine::Ref<MiniGameChipItem>& ref : _miniGameItems) {
        if (MiniGameChipItem* chip = ref.get()) chip->Initialize(baseMaxValue);
    }
}

void MiniGameItemManager::OnLevelRefresh(RunnerLevel& /*runnerLevel*/) {
    GatherItems();
    for (const engine::Ref<MiniGameChipItem>& ref : _miniGameItems) {
        MiniGameChipItem* chip = ref.get();
        // A collected chip is riding the belt; its road coordinates no longer say where it is.
        if (!chip || chip->IsCollected()) continue;
        if (RunnerLevelObjectTransform* placement = chip->GetRunnerLevelObjectTransform()) placement->UpdateTransform();
    }
}

bool MiniGameItemManager::CanCollectMiniGameItem(MiniGameChipItem& chip, float distance) {
    if (chip.IsCollected()) return false;
    RunnerLevelObjectTransform* placement = chip.GetRunnerLevelObjectTransform();
    // The bound is inclusive: a chip at road distance 40 is collectable at 40 but not at 39.9. A
    // chip without a placement cannot be collected by distance.
    return placement && distance >= placement->roadDistance;
}

void MiniGameItemManager::MainPlayerDistanceUpdated(float mainPlayerDistance) {
    // Going backwards, an erase shifts only entries already visited. The test comes before the
    // decrement, so three chips give indices 2, 1, 0 and the unsigned index stops without wrapping
    // into the loop body.
    for (std::size_t i = _miniGameItems.size(); i-- > 0;) {
        MiniGameChipItem* chip = _miniGameItems[i].get();
        if (!chip || !CanCollectMiniGameItem(*chip, mainPlayerDistance)) continue;
        OnMiniGameItemCollected.Raise(*chip, chip->skillTier);
        // Listeners run inside Raise and could shorten the list, so the index is checked again
        // before erasing.
        if (discardMiniGameItemOnCollect && i < _miniGameItems.size()) {
            _miniGameItems.erase(_miniGameItems.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Skips the distance and collected checks, and leaves the chip in the list even when discarding is
// on.
void MiniGameItemManager::CollectMiniGameItem(MiniGameChipItem& chip) { OnMiniGameItemCollected.Raise(chip, chip.skillTier); }
