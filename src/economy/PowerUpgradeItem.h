#pragma once
// The power upgrade: its Effect is the upgrade percent of every gun's Power stat.

#include "economy/UpgradeItemBase.h"

class PowerUpgradeItem : public UpgradeItem<PowerUpgradeItem> {
public:
    const char* Key() const override { return "PowerUpgradeItem"; }
};
