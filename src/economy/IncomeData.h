#pragma once
// Income handed to the wallet. Raw income is multiplied by the wallet's income multiplier;
// other income (bonuses already computed, debug money) is paid as it is. An empty source means
// the income is not reported to analytics.

#include <string>
#include <utility>

struct IncomeData {
    IncomeData(std::string sourceID, float amount, bool isRawIncome)
        : SourceID(std::move(sourceID)), Amount(amount), IsRawIncome(isRawIncome) {}

    bool IsValidIncomeData() const { return Amount >= 0.0f; }

    std::string SourceID;
    float Amount;
    bool IsRawIncome;
};
