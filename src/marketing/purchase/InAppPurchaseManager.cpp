/*
 * Drives the store through three flows: connecting, buying and restoring. A purchase goes from
 * TryPurchaseProduct through the ban query to the store and ends in PurchaseBan_Answered or
 * ProductBought, which clear the waiting flag and hand the result to the stored callback. All
 * three flows report owned products through UpdateProductPurchaseStatus, which keeps the no-ads
 * product current and raises its event. OnInitialize must run before StartStoreInitialization,
 * because it sets the product id that the store is asked for.
 */
#include "marketing/purchase/InAppPurchaseManager.h"

#include "engine/core/Ref.h"
#include "engine/services/PurchaseBanService.h"
#include "marketing/MarketingManager.h"
#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"

#include <utility>

namespace VantorGames::Marketing::InAppPurchase {

using Utilities::MarketingUtilities;
using Utilities::SDKLog;

// Leaves the manager not yet Done; that happens only when the store's answer reaches the
// InitializeCompleted overload with a status.
void InAppPurchaseManager::OnInitialize() {
    SDKLog::Info("InAppPurchaseManager initialize started.");
    _noAdsProductID = MarketingUtilities::NameOf(Product::noads);
}

void InAppPurchaseManager::StartStoreInitialization() {
    if (!storeService) {
        SDKLog::Warning("In app purchase manager has no store; purchases stay unavailable.");
        return;
    }
    // The store answers on a later frame; the manager may be gone by then.
    storeService->Initialize({_noAdsProductID}, [self = engine::Ref<InAppPurchaseManager>(this)](
                                                    const engine::StoreService::InitializeResult& result) {
        if (InAppPurchaseManager* manager = self.get()) {
            manager->InitializeCompleted(result.status, result.message, result.products);
        }
    });
}

// On failure the product list stays as it was and the manager is not marked Done, so purchases and
// restores keep being refused.
void InAppPurchaseManager::InitializeCompleted(Status status, const std::string& message,
                                               const std::vector<StoreProduct>& shopProducts) {
    if (status != Status::Success) {
        SDKLog::Warning("In app purchase manager initialization fail : {}", message);
        if (auto* analytics = MarketingManager::Analytics()) analytics->InAppPurchaseInitializeFailed(message);
        return;
    }
    _allProducts = shopProducts;
    for (const StoreProduct& product : _allProducts) {
        if (product.name == _noAdsProductID) _noAdsStoreProduct = product;
        // Raises the no-ads status event before the manager is marked Done below, so listeners
        // hear of an earlier purchase during start-up.
        UpdateProductPurchaseStatus(product);
    }
    // The inherited overload without arguments, which completes the initialisation; it is not a
    // recursive call.
    InitializeCompleted();
    SDKLog::Info("InAppPurchaseManager initialize done.");
}

void InAppPurchaseManager::UpdateProductPurchaseStatus(const StoreProduct& product) {
    SDKLog::Info("Product with ID {} is being updated for purchase status {}.", product.name, product.owned);
    // Other products have no status kept here, so they are logged and raise no event.
    if (product.name != _noAdsProductID) return;
    _noAdsStoreProduct = product;
    OnNoAdsPurchaseStatusChanged.Raise(IsNoAdsPurchased());
}

void InAppPurchaseManager::TryPurchaseNoAds(std::function<void(bool)> completeCallback) {
    TryPurchaseProduct(Product::noads, std::move(completeCallback));
}

void InAppPurchaseManager::TryPurchaseProduct(Product product, std::function<void(bool)> completeCallback) {
    // A refused request gets its answer at once and its callback is not stored, so the callback of
    // a purchase already running is left alone.
    if (!IsInitialized() || _isPurchaseWaiting || !storeService) {
        if (completeCallback) completeCallback(false);
        return;
    }
    // Waiting from the ban query on, so a second button cannot start a purchase beside this one.
    _isPurchaseWaiting = true;
    // Must be stored before the ban step, since without a ban service the next step runs inside
    // this very call.
    _completeCallback = std::move(completeCallback);
    const std::string name = MarketingUtilities::NameOf(product);
    if (!purchaseBanService) return PurchaseBan_Answered(name, false);
    purchaseBanService->QueryPurchaseBan(
        [self = engine::Ref<InAppPurchaseManager>(this), name](bool isBanned, const std::string& /*message*/) {
            if (InAppPurchaseManager* manager = self.get()) manager->PurchaseBan_Answered(name, isBanned);
        });
}

// A ban ends the purchase here without contacting the store: the callback gets false and
// OnPurchaseFinished is not raised. Otherwise the purchase stays waiting until ProductBought. The
// store was checked before the query and is not checked again, so it must stay set meanwhile.
void InAppPurchaseManager::PurchaseBan_Answered(const std::string& productName, bool isBanned) {
    if (isBanned) {
        _isPurchaseWaiting = false;
        if (auto* analytics = MarketingManager::Analytics()) analytics->InAppPurchasePaymentFailed(productName, "IAP Banned");
        // The member is emptied before the call, so a callback that starts another purchase can
        // store its own callback without losing it.
        if (auto callback = std::exchange(_completeCallback, {})) callback(false);
        return;
    }
    SDKLog::Info("Started purchase process for product with ID {}.", productName);
    storeService->Buy(productName, [self = engine::Ref<InAppPurchaseManager>(this)](
                                       const engine::StoreService::PurchaseResult& result) {
        if (InAppPurchaseManager* manager = self.get()) manager->ProductBought(result);
    });
}

void InAppPurchaseManager::ProductBought(const engine::StoreService::PurchaseResult& result) {
    _isPurchaseWaiting = false;
    const bool success = result.status == Status::Success;
    if (success) {
        SDKLog::Info("Purchase successful for product with ID {}.", result.product.name);
        // Updated before the callback and the event, so both already see the new result of
        // IsNoAdsPurchased().
        UpdateProductPurchaseStatus(result.product);
        if (auto* analytics = MarketingManager::Analytics()) {
            analytics->InAppPurchaseProductBought(result.product.name, result.product.localizedPrice);
        }
    } else {
        SDKLog::Info("Purchase failed : {}", result.message);
        if (auto* analytics = MarketingManager::Analytics()) {
            // A failure may come without a product id; analytics then receives "NA".
            analytics->InAppPurchasePaymentFailed(result.storeProductId.value_or("NA"), result.message);
        }
    }
    if (auto callback = std::exchange(_completeCallback, {})) callback(success);
    // Raised after the purchase's own callback, for success and failure alike.
    OnPurchaseFinished.Raise(success);
}

void InAppPurchaseManager::RestorePurchases() {
    if (!IsInitialized() || !storeService) return;
    SDKLog::Info("Starting restoring purchases.");
    const engine::Ref<InAppPurchaseManager> self(this);
    storeService->Restore(
        [self](const engine::StoreService::PurchaseResult& result) {
            if (InAppPurchaseManager* manager = self.get()) manager->ProductBoughtWithRestore(result);
        },
        [self] {
            if (InAppPurchaseManager* manager = self.get()) manager->RestoreDone();
        });
}

// Runs for each result the store delivers during a restore. It touches neither the waiting flag
// nor the stored callback, so a purchase in progress is undisturbed. Failures are logged but not
// sent to analytics.
void InAppPurchaseManager::ProductBoughtWithRestore(const engine::StoreService::PurchaseResult& result) {
    const bool success = result.status == Status::Success;
    if (success) {
        SDKLog::Info("Restore purchase successful for product with ID {}.", result.product.name);
        UpdateProductPurchaseStatus(result.product);
        if (auto* analytics = MarketingManager::Analytics()) analytics->InAppPurchaseProductRestored(result.product.name);
    } else {
        SDKLog::Info("Restore purchase failed : {}", result.message);
    }
    OnPurchaseFinished.Raise(success);
}

void InAppPurchaseManager::RestoreDone() { SDKLog::Info("Restore Completed"); }

}  // namespace VantorGames::Marketing::InAppPurchase
