#pragma once
// The gun collections of the game, looked up by kind, and the relay of their level changes.
// There is one collection, the main gun's, whose tables are the configuration's
// MainGun*PercentPerLevel arrays.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/TypeDescriptor.h"
#include "squad/GunDataCollection.h"

#include <map>
#include <vector>

class GunDataCollectionManager : public engine::Component {
public:
    static constexpr const char* MainGunKey = "MainGun";

    // Authored: its visual templates fix the main gun's levels.
    GunDataCollection mainGunDataCollection;

    // Once, by the gameplay controller.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void InitializeGunCollection(GunDataCollection& collection, std::string key, GunType gunType,
                                 const std::vector<float>& powerPerLevel, const std::vector<float>& ratePerLevel,
                                 const std::vector<float>& rangePerLevel, int upgradeStartIndex);

    // Null for a kind without a collection.
    GunDataCollection* GetGunCollection(GunType gunType) const;
    // The record of no gun for a kind without a collection.
    GunData GetGunData(GunType gunType, int levelIndex) const;

    // (collection, new level index)
    engine::Event<GunDataCollection&, int> OnGunCollectionUpgraded;

    static void Describe(engine::TypeDescriptor<GunDataCollectionManager>& d);

private:
    void GunCollection_OnUpgraded(GunDataCollection& collection, int level);

    bool _isInitialized = false;
    std::map<GunType, GunDataCollection*> _gunTypeCollectionTable;
};
