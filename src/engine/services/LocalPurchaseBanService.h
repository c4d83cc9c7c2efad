#pragma once
// The purchase-ban answer taken from a setting, so tests and testers can try a banned player.

#include "engine/services/CallbackQueue.h"
#include "engine/services/PurchaseBanService.h"

namespace engine {

class LocalPurchaseBanService final : public PurchaseBanService {
public:
    struct Settings {
        bool banned = false;
        // Passed with a ban; an allowed player gets an empty message.
        std::string message = "Purchases are not allowed for this player";
    };

    LocalPurchaseBanService() = default;
    explicit LocalPurchaseBanService(Settings settings) : _settings(std::move(settings)) {}

    void QueryPurchaseBan(Callback callback) override;
    void Update() override { _queue.Deliver(); }

private:
    Settings _settings;
    CallbackQueue _queue;
};

}  // namespace engine
