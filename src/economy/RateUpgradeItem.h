#pragma once
// The rate upgrade: its Effect is the upgrade percent of every gun's Rate stat.

#include "economy/UpgradeItemBase.h"

class RateUpgradeItem : public UpgradeItem<RateUpgradeItem> {
public:
    const char* Key() const override { return "RateUpgradeItem"; }
};
