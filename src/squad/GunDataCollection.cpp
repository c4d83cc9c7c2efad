/*
 * Keeps a gun's reached level in PlayerPrefs and builds the stats record of a level from the
 * per-level tables. The level is not held in a member: a change reads or computes it, saves it and
 * only then raises OnUpgraded, so a listener asking for the current level gets the new one.
 * Initialize must come first, since it sets the save key, the start level and the table pointers.
 */
#include "squad/GunDataCollection.h"

#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A null table means Initialize has not run yet; the percent then reads as 0.
float Lookup(const std::vector<float>* table, int levelIndex) {
    return table ? GenericUtilities::GetContinousData(*table, levelIndex) : 0.0f;
}

}  // namespace

void GunDataCollection::Initialize(std::string key, ::GunType gunType, const std::vector<float>& powerPerLevel,
                                   const std::vector<float>& ratePerLevel, const std::vector<float>& rangePerLevel,
                                   int upgradeStartIndex) {
    _key = std::move(key);
    _gunType = gunType;
    _powerPerLevel = &powerPerLevel;
    _ratePerLevel = &ratePerLevel;
    _rangePerLevel = &rangePerLevel;
    _upgradeStartIndex = upgradeStartIndex;
    // The key "MainGun" gives "MainGun_UpgradeLevelIndex". Changing the key of a collection makes
    // it read a different entry, so the level saved under the old one no longer counts.
    _savePrefKey = _key + "_UpgradeLevelIndex";
    if (gunVisualTemplates.empty()) {
        engine::Log::Warning("gun collection \"{}\" has no visual templates: it has no levels to reach", _key);
    }
    if (powerPerLevel.empty() || ratePerLevel.empty() || rangePerLevel.empty()) {
        engine::Log::Warning("gun collection \"{}\" has an empty per-level table; its percents read as 0", _key);
    }
    _isInitialized = true;
}

int GunDataCollection::UpgradeLevelIndex() const {
    return GenericUtilities::GetSavedCount(_savePrefKey, _upgradeStartIndex, _upgradeStartIndex);
}

void GunDataCollection::SetUpgradeLevelIndex(int value) { engine::PlayerPrefs::SetInt(_savePrefKey, value); }

// Levels gained since the start: start 2 and level 5 give 3.
int GunDataCollection::UpgradedCount() const { return std::abs(UpgradeLevelIndex() - _upgradeStartIndex); }

GunData GunDataCollection::GetGunData(int levelIndex) const {
    if (levelIndex < 0) return GunData(_gunType, -1, {}, 0.0f, 0.0f, 0.0f);
    std::string visual;
    if (!gunVisualTemplates.empty()) {
        // Only the look is capped: with 5 templates, level 7 takes template 4, while the record
        // keeps 7 and its percents are looked up for 7. The check for an empty list matters
        // because MaxLevelIndex() is then -1, which would become a huge index.
        visual = gunVisualTemplates[static_cast<std::size_t>(std::min(levelIndex, MaxLevelIndex()))];
    }
    return GunData(_gunType, levelIndex, std::move(visual), Lookup(_powerPerLevel, levelIndex),
                   Lookup(_ratePerLevel, levelIndex), Lookup(_rangePerLevel, levelIndex));
}

void GunDataCollection::UpgradeCollectionLevel() {
    if (!CanBeUpgraded()) return;
    const int level = UpgradeLevelIndex() + 1;
    SetUpgradeLevelIndex(level);
    OnUpgraded.Raise(*this, level);
}

void GunDataCollection::DowngradeCollectionLevel() {
    const int current = UpgradeLevelIndex();
    // The start level is the floor, so a downgrade there saves nothing and raises nothing.
    if (current <= _upgradeStartIndex) return;
    SetUpgradeLevelIndex(current - 1);
    // The same event reports both directions, so listeners must take the level from the argument
    // and not assume a rise.
    OnUpgraded.Raise(*this, current - 1);
}

// With start 1 and 4 templates, 9 is stored as 3 and 0 as 1. Without templates the maximum is -1,
// and the outer max still yields 1.
void GunDataCollection::ForceSetUpgradeLevelIndex(int upgradeLevelIndex) {
    // Below the start first, so a collection without levels still stores its start level.
    const int level = std::max(std::min(upgradeLevelIndex, MaxLevelIndex()), _upgradeStartIndex);
    SetUpgradeLevelIndex(level);
    OnUpgraded.Raise(*this, level);
}
