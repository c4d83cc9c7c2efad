#pragma once
// The levels of one kind of gun and the level it has reached. The number of visual templates
// fixes the number of levels; the percents of a level come from the per-level tables (held by
// reference: the configuration's own arrays, so remote values applied before start-up count),
// continued past their end by their last step. The level is saved under Key +
// "_UpgradeLevelIndex" and read back on every access, never below the start level.

#include "engine/core/Event.h"
#include "engine/reflect/TypeDescriptor.h"
#include "squad/GunData.h"
#include "squad/GunType.h"

#include <string>
#include <vector>

class GunDataCollection {
public:
    // Authored: one GunDataVisual template per level.
    std::vector<std::string> gunVisualTemplates;

    // The tables must outlive the collection.
    void Initialize(std::string key, GunType gunType, const std::vector<float>& powerPerLevel,
                    const std::vector<float>& ratePerLevel, const std::vector<float>& rangePerLevel,
                    int upgradeStartIndex);
    bool IsInitialized() const { return _isInitialized; }

    const std::string& Key() const { return _key; }
    ::GunType GunType() const { return _gunType; }
    const std::string& SavePrefKey() const { return _savePrefKey; }

    // The saved level, raised to the start level when lower.
    int UpgradeLevelIndex() const;
    // Saves the value as given.
    void SetUpgradeLevelIndex(int value);
    int MaxLevelIndex() const { return static_cast<int>(gunVisualTemplates.size()) - 1; }
    bool CanBeUpgraded() const { return UpgradeLevelIndex() < MaxLevelIndex(); }
    int UpgradedCount() const;
    int UpgradeStartIndex() const { return _upgradeStartIndex; }

    // A negative level gives the record of no gun; a level past the last template keeps the
    // last look while its percents keep growing.
    GunData GetGunData(int levelIndex) const;
    // The data of the current level.
    GunData GetBallData() const { return GetGunData(UpgradeLevelIndex()); }

    // One level up while there is one; raises OnUpgraded.
    void UpgradeCollectionLevel();
    // One level down while above the start; raises OnUpgraded.
    void DowngradeCollectionLevel();
    // Saves the level clamped to [start, max] and raises OnUpgraded even when unchanged.
    void ForceSetUpgradeLevelIndex(int upgradeLevelIndex);

    // (collection, new level index), after the level was saved.
    engine::Event<GunDataCollection&, int> OnUpgraded;

    static void Describe(engine::TypeDescriptor<GunDataCollection>& d) {
        d.Field("gunVisualTemplates", &GunDataCollection::gunVisualTemplates).TemplateName();
    }

private:
    bool _isInitialized = false;
    std::string _key;
    ::GunType _gunType = GunType::None;
    std::string _savePrefKey;
    int _upgradeStartIndex = 0;
    const std::vector<float>* _powerPerLevel = nullptr;
    const std::vector<float>* _ratePerLevel = nullptr;
    const std::vector<float>* _rangePerLevel = nullptr;
};
