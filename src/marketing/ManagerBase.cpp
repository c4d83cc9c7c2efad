/*
 * Stores the status and configuration before Working is announced and OnInitialize runs, so both
 * are there to use.
 */
#include "marketing/ManagerBase.h"

namespace VantorGames::Marketing {

void ManagerBase::Initialize(Marketing::GameStatus& gameStatus, Marketing::MarketingConfigs& marketingConfigs) {
    _gameStatus = &gameStatus;
    _marketingConfigs = &marketingConfigs;
    ChangeInitializeStatus(ProcessStatus::Working);
    OnInitialize();
}

}  // namespace VantorGames::Marketing
