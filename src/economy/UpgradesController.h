#pragma once
// The permanent upgrades and their purchase with the main wallet. It holds the upgrade items in
// display order (ascending Priority), tells whether one can be bought, buys one level through the
// wallet and relays every level change of any item as OnItemUpgraded.
//
// The items are copies of the content's upgrade item assets named in `upgradeItems`, taken when
// the controller wakes; code that builds a controller by hand may fill AllUpgradeItems instead.

#include "economy/PlayerWallet.h"
#include "economy/UpgradeItemBase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>
#include <string>
#include <vector>

class UpgradesController : public engine::Component {
public:
    // Authored: the asset names (content/configs/upgrades/<name>.json).
    std::vector<std::string> upgradeItems;

    // In display order once initialised.
    std::vector<std::shared_ptr<UpgradeItemBase>> AllUpgradeItems;

    // Once, at start-up: keeps the wallet, sorts the items by Priority and initialises them.
    void Initialize(PlayerWallet& wallet);
    // Once, before Initialize: remote values onto every item.
    void ApplyRemoteConfig();

    bool IsInitialized() const { return _isInitialized; }
    bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }
    PlayerWallet* Wallet() const { return _wallet; }

    // The first item of that class, or null.
    template <typename T>
    std::shared_ptr<T> GetUpgradeItem() const {
        for (const auto& item : AllUpgradeItems) {
            if (auto found = std::dynamic_pointer_cast<T>(item)) return found;
        }
        return nullptr;
    }
    template <typename T>
    bool TryGetUpgradeItem(std::shared_ptr<T>& item) const {
        item = GetUpgradeItem<T>();
        return item != nullptr;
    }
    // Back to level 1 for the first item of that class; false when there is none.
    template <typename T>
    bool TryResetUpgradeItemSaveData() {
        std::shared_ptr<T> item = GetUpgradeItem<T>();
        if (item) item->ResetSaveData();
        return item != nullptr;
    }

    // The balance covers the item's price and the item is one of ours below its maximum.
    // Without a wallet: logs "Wallet is not assigned!" and answers false.
    bool CanLevelUpUpgradeItem(const UpgradeItemBase& item) const;
    // Spends the price (source: the item's class name) and adds one level; false, with nothing
    // changed, when the wallet cannot cover it.
    bool TryUpgradeItem(UpgradeItemBase& item);
    void ResetAllUpgradeItemsSaveData();

    // (item, new readable level), for every level change of any item.
    engine::Event<UpgradeItemBase&, int> OnItemUpgraded;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<UpgradesController>& d);

private:
    bool Holds(const UpgradeItemBase& item) const;

    // The main wallet lives as long as the game manager, which outlives every controller.
    PlayerWallet* _wallet = nullptr;
    bool _isInitialized = false;
    bool _isRemoteConfigApplied = false;
};
