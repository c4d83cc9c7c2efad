#pragma once
// The levels of one kind of gun and where its upgrade level is saved.

#include "squad/GunType.h"

#include <string>

struct GunDataCollection {
    GunType gunType = GunType::Main;
    // The saved upgrade level is read under this key; never below UpgradeStartIndex.
    std::string SavePrefKey = "MainGun_UpgradeLevelIndex";
    int UpgradeStartIndex = 0;
};
