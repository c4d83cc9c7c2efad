#pragma once
// The income upgrade: its Effect is the main wallet's income multiplier, applied to every raw
// income.

#include "economy/UpgradeItemBase.h"

class IncomeUpgradeItem : public UpgradeItem<IncomeUpgradeItem> {
public:
    const char* Key() const override { return "IncomeUpgradeItem"; }
};
