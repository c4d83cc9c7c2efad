#pragma once
// The range upgrade: its Effect is the upgrade percent of every gun's Range stat.

#include "economy/UpgradeItemBase.h"

class RangeUpgradeItem : public UpgradeItem<RangeUpgradeItem> {
public:
    const char* Key() const override { return "RangeUpgradeItem"; }
};
