/*
 * Decides at each level's preparation whether to offer the next level of the main gun, stores the
 * data of both levels and requests the popup. The collection itself changes only when the offer
 * closes as claimed.
 */
#include "offers/ExamplePopupOffer.h"

#include "game/GameConfigs.h"
#include "game/LevelManager.h"
#include "squad/GunDataCollectionManager.h"

GunDataCollection* ExamplePopupOffer::gunDataCollection() const {
    GunDataCollectionManager* guns = GundataCollectionManager();
    // Points at the manager's own collection, so an upgrade through it changes the real data;
    // callers do not own it.
    return guns ? &guns->mainGunDataCollection : nullptr;
}

bool ExamplePopupOffer::CheckIfOfferMissed() {
    const GameConfigs* configs = GameConfigs::Instance();
    return configs && LevelBasedOfferMissCheck(configs->ExamplePopupShownReadableLevelIndexes,
                                               LevelManager::ReadableLinearLevelIndex());
}

void ExamplePopupOffer::OnLevelPrepared(int sessionReadableLevelIndex, int lifetimeReadableLevelIndex) {
    const GameConfigs* configs = GameConfigs::Instance();
    // Once retired its panel stops preparing, so it must not come back with stale figures.
    if (!configs || !IsOfferValid()) return;
    if (!configs->EnableExamplePopup) {
        // This also makes the validity check above end later calls early.
        SetValidState(false);
        return;
    }
    const bool isDue = CheckShouldBeShownBasedOnLeveIndex(sessionReadableLevelIndex, lifetimeReadableLevelIndex,
                                                          configs->ExamplePopupShownReadableLevelIndexes,
                                                          configs->ExamplePopupCanShownAtSessionStart);
    GunDataCollection* collection = gunDataCollection();
    // CanBeUpgraded has to pass before level + 1 is read below, so that a next level exists.
    if (!isDue || !collection || !collection->CanBeUpgraded()) return;
    const int level = collection->UpgradeLevelIndex();
    // At level index 2 the offer holds index 3 beside index 2. Both are stored before the request,
    // since the panel reads them from the offer.
    _offerredGunData = collection->GetGunData(level + 1);
    _currentGunData = collection->GetGunData(level);
    RequestPopupShow();
}

void ExamplePopupOffer::OnOfferClosed(bool isClaimed) {
    if (!isClaimed) return;
    if (GunDataCollection* collection = gunDataCollection()) collection->UpgradeCollectionLevel();
}
