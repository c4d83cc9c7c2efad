/*
 * Starts the tracking adapters in its list and takes its own completion from their status changes;
 * with the list emptied first, initialisation only writes its log line.
 */
#include "marketing/tracking/AppTrackingManager.h"

#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"

namespace VantorGames::Marketing::AppTracking {

using Utilities::MarketingUtilities;
using Utilities::SDKLog;

void AppTrackingManager::OnInitialize() {
    SDKLog::Info("AppTrackingManager initialize started.");
    // No adapter ships with this game: the loop below starts none and the manager stays Working.
    _platforms.clear();
    for (const auto& platform : _platforms) {
        // Subscribing comes before Initialize so that an adapter completing inside that call is
        // still heard.
        platform->OnInitializeStatusChanged.Subscribe(
            *this, [this](ProcessStatus status) { Platform_OnInitializeStatusChanged(status); });
        platform->Initialize(*MarketingConfigs());
    }
}

void AppTrackingManager::Platform_OnInitializeStatusChanged(ProcessStatus status) {
    SDKLog::Info("AppTrackingManager initialize status changed as {}.", MarketingUtilities::NameOf(status));
    // The first adapter to be Done completes the manager; later ones are only logged.
    if (status == ProcessStatus::Done && !IsInitialized()) InitializeCompleted();
}

}  // namespace VantorGames::Marketing::AppTracking
