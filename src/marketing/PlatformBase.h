#pragma once
// The base of every platform adapter (ads, analytics, app tracking): a plain object a manager
// owns, started with the configuration in force and reporting Working, then Done, as a manager
// does.

#include "marketing/InitializeProcess.h"

namespace VantorGames::Marketing {

class MarketingConfigs;

class PlatformBase : public InitializeProcess {
public:
    virtual ~PlatformBase() = default;

    // Null before Initialize; outlives the adapter.
    Marketing::MarketingConfigs* MarketingConfigs() const { return _marketingConfigs; }

    void Initialize(Marketing::MarketingConfigs& marketingConfigs);

protected:
    virtual void OnInitialize() = 0;

private:
    Marketing::MarketingConfigs* _marketingConfigs = nullptr;
};

}  // namespace VantorGames::Marketing
