/*
 * Drops repeated statuses and stores a new one before raising it, so listeners read the current
 * status.
 */
#include "marketing/InitializeProcess.h"

namespace VantorGames::Marketing {

void InitializeProcess::ChangeInitializeStatus(ProcessStatus newStatus) {
    if (newStatus == _initializeStatus) return;
    _initializeStatus = newStatus;
    OnInitializeStatusChanged.Raise(newStatus);
}

}  // namespace VantorGames::Marketing
