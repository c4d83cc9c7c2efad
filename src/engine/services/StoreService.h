#pragma once
// The platform's purchasing service for named products. Every answer arrives later, on the main
// thread, during Update — never inside the call that asked — and every request is answered,
// refusals included.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class StoreService {
public:
    enum class Status { Success = 0, Fail = 1 };

    // One product as the store reports it.
    struct Product {
        std::string name;
        std::string localizedPrice;  // ready to show: "$2.99", "2,99 €"
        bool owned = false;
    };

    struct InitializeResult {
        Status status = Status::Fail;
        std::string message;
        std::vector<Product> products;  // in the order they were asked for
    };

    // The end of one purchase, or one restored product.
    struct PurchaseResult {
        Status status = Status::Fail;
        std::string message;  // why it failed; empty on success
        Product product;
        // The store's own identifier of the product in the transaction; absent when the store
        // never got as far as a product (not initialised, unknown name).
        std::optional<std::string> storeProductId;
    };

    using InitializeCallback = std::function<void(const InitializeResult&)>;
    using PurchaseCallback = std::function<void(const PurchaseResult&)>;

    virtual ~StoreService() = default;

    // Connects to the store for these products; the callback reports each one's price and
    // whether the player owns it.
    virtual void Initialize(const std::vector<std::string>& productNames, InitializeCallback callback) = 0;
    // One purchase at a time: buying while another purchase is still open fails.
    virtual void Buy(const std::string& productName, PurchaseCallback callback) = 0;
    // Reports every owned product through `onProduct`, then calls `onDone`.
    virtual void Restore(PurchaseCallback onProduct, std::function<void()> onDone) = 0;
    // Called once a frame; delivers the answers that are due.
    virtual void Update() = 0;
};

}  // namespace engine
