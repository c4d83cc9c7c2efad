/*
 * Builds the upgrade items, sells their levels against the wallet and forwards their level events
 * through one event. Awake fills the list from the content, then ApplyRemoteConfig changes the
 * items, and Initialize sorts them and connects their events. The list is sorted at that point
 * alone, so a Priority changed later does not move an item.
 */
#include "economy/UpgradesController.h"

#include "engine/core/Log.h"
#include "game/GameContent.h"
#include "utilities/AudioManager.h"

#include <algorithm>

void UpgradesController::Describe(engine::TypeDescriptor<UpgradesController>& d) {
    d.Field("upgradeItems", &UpgradesController::upgradeItems);
}

void UpgradesController::Awake() {
    if (upgradeItems.empty()) return;
    const GameContent* content = GameContent::Active();
    if (!content) {
        engine::Log::Error("UpgradesController: no game content to take the upgrade items from");
        return;
    }
    for (const std::string& name : upgradeItems) {
        // An unknown name costs just that item; the remaining names are still loaded.
        if (std::unique_ptr<UpgradeItemBase> item = content->CreateUpgradeItem(name)) {
            AllUpgradeItems.push_back(std::move(item));
        } else {
            engine::Log::Error("UpgradesController: the content has no upgrade item \"{}\"", name);
        }
    }
}

void UpgradesController::OnDestroy() { OnItemUpgraded.Clear(); }

void UpgradesController::ApplyRemoteConfig() {
    for (const auto& item : AllUpgradeItems) item->ApplyRemoteConfig();
    _isRemoteConfigApplied = true;
}

void UpgradesController::Initialize(PlayerWallet& wallet) {
    _wallet = &wallet;
    // Stable, so items of equal priority keep their authored order.
    std::stable_sort(AllUpgradeItems.begin(), AllUpgradeItems.end(),
                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
    for (const auto& item : AllUpgradeItems) {
        item->Initialize();
        // Relaying here lets a listener follow the whole set with one subscription and without
        // knowing the items.
        item->OnUpgraded.Subscribe(*this, [this](UpgradeItemBase& upgraded, int level) { OnItemUpgraded.Raise(upgraded, level); });
    }
    _isInitialized = true;
}

bool UpgradesController::Holds(const UpgradeItemBase& item) const {
    // Identity is the object's address, so another copy of the same asset does not count as held.
    return std::any_of(AllUpgradeItems.begin(), AllUpgradeItems.end(), [&](const auto& held) { return held.get() == &item; });
}

bool UpgradesController::CanLevelUpUpgradeItem(const UpgradeItemBase& item) const {
    if (!_wallet) {
        engine::Log::Error("Wallet is not assigned!");
        return false;
    }
    // A balance equal to the price is enough: 100 covers a price of 100.
    return Holds(item) && _wallet->CurrencyAmount() >= static_cast<float>(item.Price()) && !item.IsAtMaxLevel();
}

bool UpgradesController::TryUpgradeItem(UpgradeItemBase& item) {
    // The maximum is tested before the purchase, because TryPurchase spends the money and a full
    // item has no level to give for it.
    if (!_wallet || item.IsAtMaxLevel() || !_wallet->TryPurchase(item.Price(), item.Key())) return false;
    item.ApplyUpgradeOneLevel();
    AudioManager::PlaySound(SoundID::PlayerUpgrade, true, 1.0f, false);
    return true;
}

void UpgradesController::ResetAllUpgradeItemsSaveData() {
    for (const auto& item : AllUpgradeItems) item->ResetSaveData();
}
