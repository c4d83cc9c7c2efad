#pragma once
// A simulated store, so the purchase flow can be played and tested without a real one. Every
// product it is initialised with exists and costs the same price text; buying succeeds, is
// cancelled, fails or stays pending as the settings say. What the player owns is kept in the
// save under OwnedKey(product), so a restore in a later run reports it again — and resetting
// the save data takes it away, which is handy when testing the purchase again.
//
// A pending purchase completes as bought after `pendingUpdates` Update ticks, or not in this run
// when that is 0 (a payment waiting for a parent's approval). A purchase still pending when the
// run ends is kept in the save under PendingKey(product) and counts as approved at the next
// Initialize: that run's product list reports it owned, the way a store settles a deferred
// payment while the game is closed.

#include "engine/reflect/EnumDescriptor.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/StoreService.h"

#include <string_view>

namespace engine {

class KeyValueStore;

class LocalStoreService final : public StoreService {
public:
    enum class Outcome { Success, Cancel, Failure, Pending };

    struct Settings {
        Outcome buyOutcome = Outcome::Success;
        // Update ticks before a pending purchase completes (about two seconds at 60 frames a
        // second); 0 keeps it pending for the whole run, to be approved at the next start.
        int pendingUpdates = 120;
        std::string localizedPrice = "$2.99";
        // Initialisation reports a failure (no store on this device, no network).
        bool initializeFails = false;
    };

    friend void DescribeEnum(EnumDescriptor<Outcome>& d) {
        d.Value("Success", Outcome::Success)
            .Value("Cancel", Outcome::Cancel)
            .Value("Failure", Outcome::Failure)
            .Value("Pending", Outcome::Pending);
    }

    // The save key of a product's owned flag (an int, 1 when owned).
    static std::string OwnedKey(std::string_view productName);
    // The save key of a purchase left pending (an int, 1 while pending).
    static std::string PendingKey(std::string_view productName);

    // `save` must outlive the service.
    explicit LocalStoreService(KeyValueStore& save);
    LocalStoreService(KeyValueStore& save, Settings settings);

    void Initialize(const std::vector<std::string>& productNames, InitializeCallback callback) override;
    void Buy(const std::string& productName, PurchaseCallback callback) override;
    void Restore(PurchaseCallback onProduct, std::function<void()> onDone) override;
    void Update() override;

private:
    struct PendingPurchase {
        std::string productName;
        PurchaseCallback callback;
        int remainingUpdates;
    };

    bool IsKnown(std::string_view productName) const;
    Product Record(const std::string& productName) const;
    // Answers `callback` at the next Update with a failure for `productName`; `endsPurchase` when
    // this answer closes the open purchase (a refusal of a second purchase does not).
    void PostFailure(const std::string& productName, std::string message, PurchaseCallback callback,
                     bool endsPurchase);
    // Marks the product owned, closes the open purchase and answers with success, all at the next
    // Update.
    void PostSuccess(const std::string& productName, PurchaseCallback callback);

    KeyValueStore& _save;
    Settings _settings;
    CallbackQueue _queue;
    bool _initialized = false;
    std::vector<std::string> _productNames;
    bool _purchaseOpen = false;
    std::optional<PendingPurchase> _pending;
};

}  // namespace engine
