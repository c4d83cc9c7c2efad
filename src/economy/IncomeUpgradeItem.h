#pragma once
// The income upgrade: its Effect multiplies every raw income of the main wallet.

#include "economy/UpgradeItemBase.h"

class IncomeUpgradeItem : public UpgradeItemBase {};
