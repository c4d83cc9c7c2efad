#pragma once
// One permanent upgrade bought between levels (power, rate, range, income); its Effect is the
// value of its current level.

class UpgradeItemBase {
public:
    virtual ~UpgradeItemBase() = default;
    virtual float Effect() const = 0;
};
