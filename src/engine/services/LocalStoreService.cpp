/*
 * Simulates purchases with two saved flags per product, pending and owned. Initialize fills the
 * product list that Buy and Restore depend on. A purchase holds _purchaseOpen from Buy until its
 * queued answer runs, either directly or after Update has counted a pending one down. Callbacks go
 * through the queue, and Update delivers them after the countdown.
 */
#include "engine/services/LocalStoreService.h"

#include "engine/core/Log.h"
#include "engine/save/KeyValueStore.h"

#include <algorithm>

namespace engine {
namespace {

// What the store calls the product in its transactions.
std::string StoreProductId(std::string_view productName) { return fmt::format("local.{}", productName); }

}  // namespace

std::string LocalStoreService::OwnedKey(std::string_view productName) {
    return fmt::format("LocalStore.Owned.{}", productName);
}

std::string LocalStoreService::PendingKey(std::string_view productName) {
    return fmt::format("LocalStore.Pending.{}", productName);
}

LocalStoreService::LocalStoreService(KeyValueStore& save) : LocalStoreService(save, Settings{}) {}

LocalStoreService::LocalStoreService(KeyValueStore& save, Settings settings)
    : _save(save), _settings(std::move(settings)) {}

void LocalStoreService::Initialize(const std::vector<std::string>& productNames, InitializeCallback callback) {
    InitializeResult result;
    if (_settings.initializeFails) {
        result.message = "The store is not available";
    } else {
        _initialized = true;
        _productNames = productNames;
        for (const std::string& name : _productNames) {
            // Looks only at the names passed in: a pending flag of a product left out stays in the
            // save until an Initialize names it.
            if (_save.GetInt(PendingKey(name), 0) != 1) continue;
            _save.SetInt(OwnedKey(name), 1);
            _save.DeleteKey(PendingKey(name));
            Log::Info("store: the pending purchase of {} was approved since the last run", name);
        }
        // Paid for: kept at once, not with the save's next round.
        _save.Save();
        result.status = Status::Success;
        // Read after the loop above has settled the flags, so a purchase approved there is already
        // listed as owned.
        for (const std::string& name : _productNames) result.products.push_back(Record(name));
    }
    if (callback) _queue.Post([callback = std::move(callback), result = std::move(result)] { callback(result); });
}

void LocalStoreService::Buy(const std::string& productName, PurchaseCallback callback) {
    if (!_initialized) return PostFailure(productName, "The store is not initialized", std::move(callback), false);
    if (!IsKnown(productName)) {
        return PostFailure(productName, fmt::format("Unknown product {}", productName), std::move(callback), false);
    }
    // Open from the request until its answer is delivered, pending or not.
    if (_purchaseOpen) return PostFailure(productName, "Another purchase is still open", std::move(callback), false);
    // Set after the refusals, which pass false so that their answers cannot close somebody else's
    // purchase. With outcome Pending and pendingUpdates 0 nothing clears it, and each later Buy in
    // the run is refused.
    _purchaseOpen = true;
    switch (_settings.buyOutcome) {
        case Outcome::Success: return PostSuccess(productName, std::move(callback));
        case Outcome::Cancel:
            return PostFailure(productName, "Purchase cancelled by the player", std::move(callback), true);
        case Outcome::Failure: return PostFailure(productName, "Payment declined", std::move(callback), true);
        case Outcome::Pending:
            Log::Info("store: the purchase of {} is pending", productName);
            // Written and saved before the wait starts, so a run that ends during it leaves the
            // flag for the next Initialize.
            _save.SetInt(PendingKey(productName), 1);
            _save.Save();
            _pending = PendingPurchase{productName, std::move(callback), _settings.pendingUpdates};
            return;
    }
}

// Ownership is read now, not at delivery: a purchase whose success is still queued is left out.
// Before initialisation no product is reported, but onDone is still answered.
void LocalStoreService::Restore(PurchaseCallback onProduct, std::function<void()> onDone) {
    if (_initialized && onProduct) {
        for (const std::string& name : _productNames) {
            Product product = Record(name);
            if (!product.owned) continue;
            PurchaseResult result{Status::Success, {}, std::move(product), StoreProductId(name)};
            _queue.Post([onProduct, result = std::move(result)] { onProduct(result); });
        }
    }
    if (onDone) _queue.Post(std::move(onDone));
}

void LocalStoreService::Update() {
    // With pendingUpdates 2, the first Update leaves 1 and the second reaches 0 and posts the
    // success, ahead of Deliver below. A count of 0 fails the first test and never completes here.
    if (_pending && _pending->remainingUpdates > 0 && --_pending->remainingUpdates == 0) {
        PendingPurchase done = std::move(*_pending);
        _pending.reset();
        PostSuccess(done.productName, std::move(done.callback));
    }
    _queue.Deliver();
}

bool LocalStoreService::IsKnown(std::string_view productName) const {
    return std::find(_productNames.begin(), _productNames.end(), productName) != _productNames.end();
}

// Takes the owned flag from the save on each call, a missing key counting as not owned, so callers
// must write the flag first.
StoreService::Product LocalStoreService::Record(const std::string& productName) const {
    return Product{productName, _settings.localizedPrice, _save.GetInt(OwnedKey(productName), 0) == 1};
}

void LocalStoreService::PostFailure(const std::string& productName, std::string message, PurchaseCallback callback,
                                    bool endsPurchase) {
    Log::Info("store: the purchase of {} failed: {}", productName, message);
    PurchaseResult result{Status::Fail, std::move(message), {}, std::nullopt};
    // Before a successful Initialize the list is empty, so even a valid name takes the other
    // branch and gets neither price nor store id.
    if (IsKnown(productName)) {
        result.product = Record(productName);
        result.storeProductId = StoreProductId(productName);
    } else {
        result.product.name = productName;
    }
    _queue.Post([this, endsPurchase, callback = std::move(callback), result = std::move(result)] {
        // Cleared before the callback runs, so the callback may call Buy again and not be refused
        // as a second purchase.
        if (endsPurchase) _purchaseOpen = false;
        if (callback) callback(result);
    });
}

void LocalStoreService::PostSuccess(const std::string& productName, PurchaseCallback callback) {
    _queue.Post([this, productName, callback = std::move(callback)] {
        _purchaseOpen = false;
        // Ownership changes on delivery, not when the success is posted. It is saved before the
        // callback, whose Record then reads the product as owned.
        _save.SetInt(OwnedKey(productName), 1);
        _save.DeleteKey(PendingKey(productName));
        _save.Save();
        Log::Info("store: {} bought", productName);
        if (callback) callback(PurchaseResult{Status::Success, {}, Record(productName), StoreProductId(productName)});
    });
}

}  // namespace engine
