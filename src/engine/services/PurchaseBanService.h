#pragma once
// The publisher's answer to "may this player buy anything?" (a parental-control or
// store-policy ban). The answer arrives later, once, on the main thread — during Update.

#include <functional>
#include <string>

namespace engine {

class PurchaseBanService {
public:
    using Callback = std::function<void(bool isBanned, const std::string& message)>;

    virtual ~PurchaseBanService() = default;

    virtual void QueryPurchaseBan(Callback callback) = 0;
    // Called once a frame; delivers the answers that are due.
    virtual void Update() = 0;
};

}  // namespace engine
