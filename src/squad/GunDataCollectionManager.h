#pragma once
// The gun collections of the game. Until gun upgrades exist there is the main gun's collection
// only, and it is never upgraded.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "squad/GunDataCollection.h"

class GunDataCollectionManager : public engine::Component {
public:
    GunDataCollection mainGunDataCollection;

    void Initialize() {}

    // (collection, upgradeLevelIndex)
    engine::Event<const GunDataCollection&, int> OnGunCollectionUpgraded;
};
