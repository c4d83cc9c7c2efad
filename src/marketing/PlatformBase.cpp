/*
 * Stores the configuration and reports Working before OnInitialize, so an adapter may finish
 * inside it.
 */
#include "marketing/PlatformBase.h"

namespace VantorGames::Marketing {

void PlatformBase::Initialize(Marketing::MarketingConfigs& marketingConfigs) {
    _marketingConfigs = &marketingConfigs;
    ChangeInitializeStatus(ProcessStatus::Working);
    OnInitialize();
}

}  // namespace VantorGames::Marketing
