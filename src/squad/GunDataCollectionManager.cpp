/*
 * Sets up the main gun's level data from the combat configuration and answers lookups of a gun's
 * collection or of its data at one level. Initialize fills the table that the lookups read, so
 * before it runs they find nothing. A level change raised by a collection passes through
 * GunCollection_OnUpgraded to the manager's own event, so listeners need no collection at hand.
 */
#include "squad/GunDataCollectionManager.h"

#include "combat/CombatConfigs.h"

void GunDataCollectionManager::Describe(engine::TypeDescriptor<GunDataCollectionManager>& d) {
    d.Field("mainGunDataCollection", &GunDataCollectionManager::mainGunDataCollection);
}

void GunDataCollectionManager::Initialize() {
    const GameConfigs& configs = CombatConfigs::Get();
    InitializeGunCollection(mainGunDataCollection, MainGunKey, GunType::Main, configs.MainGunPowerPercentPerLevel,
                            configs.MainGunRatePercentPerLevel, configs.MainGunRangePercentPerLevel, 0);
    // The table holds the address of a member of this object and owns nothing. It is cleared first
    // because emplace leaves an entry that is already there unchanged.
    _gunTypeCollectionTable.clear();
    _gunTypeCollectionTable.emplace(GunType::Main, &mainGunDataCollection);
    _isInitialized = true;
}

void GunDataCollectionManager::InitializeGunCollection(GunDataCollection& collection, std::string key, GunType gunType,
                                                       const std::vector<float>& powerPerLevel,
                                                       const std::vector<float>& ratePerLevel,
                                                       const std::vector<float>& rangePerLevel,
                                                       int upgradeStartIndex) {
    collection.Initialize(std::move(key), gunType, powerPerLevel, ratePerLevel, rangePerLevel, upgradeStartIndex);
    collection.OnUpgraded.Subscribe(*this, [this](GunDataCollection& c, int level) { GunCollection_OnUpgraded(c, level); });
}

void GunDataCollectionManager::GunCollection_OnUpgraded(GunDataCollection& collection, int level) {
    OnGunCollectionUpgraded.Raise(collection, level);
}

GunDataCollection* GunDataCollectionManager::GetGunCollection(GunType gunType) const {
    const auto found = _gunTypeCollectionTable.find(gunType);
    return found == _gunTypeCollectionTable.end() ? nullptr : found->second;
}

// GunType::None, for example, has no entry in the table, so the level is ignored and a default
// GunData comes back.
GunData GunDataCollectionManager::GetGunData(GunType gunType, int levelIndex) const {
    const GunDataCollection* collection = GetGunCollection(gunType);
    return collection ? collection->GetGunData(levelIndex) : GunData();
}
