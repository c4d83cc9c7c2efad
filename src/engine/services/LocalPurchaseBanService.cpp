/*
 * Answers a purchase-ban query from the settings, queuing the callback for Update to deliver.
 */
#include "engine/services/LocalPurchaseBanService.h"

namespace engine {

void LocalPurchaseBanService::QueryPurchaseBan(Callback callback) {
    if (!callback) return;
    const bool banned = _settings.banned;
    std::string message = banned ? _settings.message : std::string();
    // The lambda owns its callback and answer, so nothing refers to locals at delivery.
    _queue.Post([callback = std::move(callback), banned, message = std::move(message)] { callback(banned, message); });
}

}  // namespace engine
