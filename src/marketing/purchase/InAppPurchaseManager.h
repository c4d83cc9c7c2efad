#pragma once
// Sells the game's one product, the removal of ads ("noads"), through the platform's store;
// asks the publisher's SDK first whether this player may buy at all; restores purchases; and
// tells the game whether ads have been bought away. The manager is Done once the store reports
// a successful initialisation (StartStoreInitialization asks for it); until then every purchase
// is refused.
//
// One purchase runs at a time, from the ban query to the store's answer: a request while one
// runs, or before the store is ready, calls back false at once with no analytics. Each
// purchase's callback runs exactly once, when the purchase ends; a purchase the store keeps
// pending ends when the store settles it (in a later run the store reports the product owned at
// initialisation instead). Restored products raise OnPurchaseFinished but call no purchase
// callback, so a restore never pays a reward a second time. The no-ads status is not stored
// here: the store reports the owned flag again at every start.

#include "engine/core/Event.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/services/StoreService.h"
#include "marketing/ManagerBase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PurchaseBanService;
}

namespace VantorGames::Marketing::InAppPurchase {

class InAppPurchaseManager : public ManagerBase {
public:
    // The store's products; the name of each is what the store sells it under.
    enum class Product { noads = 0 };
    using StoreProduct = engine::StoreService::Product;
    using Status = engine::StoreService::Status;

    friend void DescribeEnum(engine::EnumDescriptor<Product>& d) { d.Value("noads", Product::noads); }

    // Not owned; set when the scene is assembled. Without a store nothing can be bought;
    // without a ban service nobody is banned.
    engine::StoreService* storeService = nullptr;
    engine::PurchaseBanService* purchaseBanService = nullptr;

    bool IsPurchaseWaiting() const { return _isPurchaseWaiting; }
    const std::optional<StoreProduct>& NoAdsStoreProduct() const { return _noAdsStoreProduct; }
    const std::string& NoAdsProductID() const { return _noAdsProductID; }
    const std::vector<StoreProduct>& AllProducts() const { return _allProducts; }
    bool IsNoAdsPurchased() const { return _noAdsStoreProduct && _noAdsStoreProduct->owned; }

    // Asks the store to connect for the game's products; its answer arrives at InitializeCompleted.
    void StartStoreInitialization();

    // `completeCallback(success)` may be absent.
    void TryPurchaseNoAds(std::function<void(bool)> completeCallback);
    void TryPurchaseProduct(Product product, std::function<void(bool)> completeCallback);
    void RestorePurchases();

    // The store's answers.
    using InitializeProcess::InitializeCompleted;
    void InitializeCompleted(Status status, const std::string& message, const std::vector<StoreProduct>& shopProducts);
    void ProductBought(const engine::StoreService::PurchaseResult& result);
    void ProductBoughtWithRestore(const engine::StoreService::PurchaseResult& result);
    void RestoreDone();
    void UpdateProductPurchaseStatus(const StoreProduct& product);

    // (success) when a purchase or a restored product ends.
    engine::Event<bool> OnPurchaseFinished;
    // (isPurchased) whenever the no-ads product's status is reported, again or not.
    engine::Event<bool> OnNoAdsPurchaseStatusChanged;

protected:
    void OnInitialize() override;

private:
    void PurchaseBan_Answered(const std::string& productName, bool isBanned);

    bool _isPurchaseWaiting = false;
    std::optional<StoreProduct> _noAdsStoreProduct;
    std::string _noAdsProductID;
    std::vector<StoreProduct> _allProducts;
    std::function<void(bool)> _completeCallback;
};

}  // namespace VantorGames::Marketing::InAppPurchase
