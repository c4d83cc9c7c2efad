/*
 * Checks how the controller joins items, wallet and save data. A purchase passes through the
 * controller, which compares the item's price with the balance, spends it from the wallet, raises
 * the item's stored level and relays the item's event as its own. Initialize hands over the
 * wallet, sorts the items and connects those events, so most tests call it first, and one leaves
 * it out to see the refusal. The store, scene and wallet belong to the fixture, and the recorded
 * transactions show what was spent.
 */
#include "economy/UpgradesController.h"

#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes an item whose effects do not matter to these tests: {0, 10} is there because a table needs
// two entries. The priority decides its place once the controller sorts.
template <typename T>
std::shared_ptr<T> MakeItem(int priority, std::vector<int> prices) {
    auto item = std::make_shared<T>();
    item->Priority = priority;
    item->Prices = std::move(prices);
    item->Effects = {0, 10};
    return item;
}

// Holds a controller that has its items but no wallet yet. Initialize is left to each test, so the
// state before it can be tested too.
class UpgradesControllerTest : public ::testing::Test {
protected:
    UpgradesControllerTest() {
        engine::PlayerPrefs::UseStore(&store);
        scene.MakeActive();
        controller = &scene.CreateGameObject("Upgrades").AddComponent<UpgradesController>();
        // Listed with priorities 3, 1, 0, 2, so the sorted order cannot come about by accident.
        // The cheapest first price is 80, which the test with the poor wallet relies on.
        controller->AllUpgradeItems = {MakeItem<IncomeUpgradeItem>(3, {150, 250}), MakeItem<RateUpgradeItem>(1, {100, 150}),
                                       MakeItem<PowerUpgradeItem>(0, {100, 150}), MakeItem<RangeUpgradeItem>(2, {80, 120})};
        // Records the wallet's changes. Setting the balance directly does not raise this event, so
        // tests can set up money without adding entries.
        wallet.OnCurrencyChanged.Subscribe([this](PlayerWallet&, const TransactionData& t) { transactions.push_back(t); });
    }
    // The body runs before the members are destroyed, so PlayerPrefs drops its pointer while the
    // store still exists.
    ~UpgradesControllerTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    engine::MemoryStore store;
    engine::Scene scene;
    PlayerWallet wallet{"MainWallet", 0, 0, true};
    UpgradesController* controller = nullptr;
    std::vector<TransactionData> transactions;
};

// Lower priorities come first: 0, 1, 2, 3 gives power, rate, range, income. Each item must also
// have been initialised along the way.
TEST_F(UpgradesControllerTest, InitialisingSortsTheItemsByPriority) {
    controller->Initialize(wallet);
    std::vector<std::string> order;
    for (const auto& item : controller->AllUpgradeItems) {
        order.emplace_back(item->Key());
        EXPECT_TRUE(item->IsInitialized());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"PowerUpgradeItem", "RateUpgradeItem", "RangeUpgradeItem", "IncomeUpgradeItem"}));
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_NE(controller->GetUpgradeItem<RangeUpgradeItem>(), nullptr);
}

TEST_F(UpgradesControllerTest, AnItemCanBeBoughtExactlyWhenTheBalanceCoversItsPrice) {
    controller->Initialize(wallet);
    auto power = controller->GetUpgradeItem<PowerUpgradeItem>();
    struct Case {
        float balance;
        bool affordable;
    };
    // At a price of 100, a balance of 99 is refused and 100 is accepted, so the comparison
    // includes equality.
    for (const Case& c : {Case{99, false}, Case{100, true}, Case{250, true}, Case{0, false}}) {
        wallet.SetCurrencyAmount(c.balance);
        EXPECT_EQ(controller->CanLevelUpUpgradeItem(*power), c.affordable) << c.balance;
    }
    // Has the same class as an item the controller holds, so belonging is decided by the object
    // and not by its class.
    PowerUpgradeItem stranger;
    wallet.SetCurrencyAmount(1000);
    EXPECT_FALSE(controller->CanLevelUpUpgradeItem(stranger)) << "an item the controller does not hold";
}

TEST_F(UpgradesControllerTest, APurchaseSpendsThePriceUnderTheClassNameAndRaisesTheLevel) {
    controller->Initialize(wallet);
    std::vector<std::pair<std::string, int>> upgraded;
    controller->OnItemUpgraded.Subscribe(
        [&](UpgradeItemBase& item, int level) { upgraded.emplace_back(item.Key(), level); });
    auto rate = controller->GetUpgradeItem<RateUpgradeItem>();
    wallet.SetCurrencyAmount(100);

    EXPECT_TRUE(controller->TryUpgradeItem(*rate));
    EXPECT_EQ(wallet.CurrencyAmount(), 0.0f) << "a balance equal to the price is enough";
    EXPECT_EQ(rate->ReadableLevelIndex(), 2);
    EXPECT_EQ(rate->Price(), 150);
    // Exactly one entry: the 100 put in above left none, and the purchase is booked as a single
    // change of -100 with the item's key as its source.
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0].SourceID, "RateUpgradeItem");
    EXPECT_EQ(transactions[0].ChangeAmount, -100.0f);
    EXPECT_EQ(transactions[0].CurrencyAnimation, CurrencyAnimation::Text);
    // The controller's event carries the level reached, 2, and not the level that was paid for.
    EXPECT_EQ(upgraded, (std::vector<std::pair<std::string, int>>{{"RateUpgradeItem", 2}}));
}

TEST_F(UpgradesControllerTest, AWalletTooPoorForAnyItemBuysNothingAndSaysNothing) {
    controller->Initialize(wallet);
    // One below the cheapest price of 80, so every item is out of reach.
    wallet.SetCurrencyAmount(79);
    std::vector<std::string> errors;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        // Collects warnings and errors alike, because being unable to pay is a normal answer and
        // must not be logged as a fault.
        if (severity >= engine::LogSeverity::Warning) errors.emplace_back(line);
    });
    for (const auto& item : controller->AllUpgradeItems) {
        EXPECT_FALSE(controller->CanLevelUpUpgradeItem(*item));
        EXPECT_FALSE(controller->TryUpgradeItem(*item));
        EXPECT_EQ(item->ReadableLevelIndex(), 1);
    }
    // The listener refers to a local vector, so it has to be removed before the test returns.
    engine::Log::RemoveListener(token);
    EXPECT_EQ(wallet.CurrencyAmount(), 79.0f);
    EXPECT_TRUE(transactions.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(UpgradesControllerTest, WithoutAWalletTheAnswerIsNoAndTheFaultIsLogged) {
    std::vector<std::string> errors;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(controller->CanLevelUpUpgradeItem(*controller->AllUpgradeItems[0]));
    EXPECT_FALSE(controller->TryUpgradeItem(*controller->AllUpgradeItems[0]));
    engine::Log::RemoveListener(token);
    // Two refused calls leave one error between them, so a missing wallet does not log once per
    // call.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Wallet is not assigned!"), std::string::npos);
}

TEST_F(UpgradesControllerTest, ResettingBringsEveryItemBackToLevelOne) {
    controller->Initialize(wallet);
    for (const auto& item : controller->AllUpgradeItems) item->SetReadableLevelIndex(4);
    // Resets by class and touches that item only: power still stands at 4 afterwards, until the
    // call that resets them all.
    EXPECT_TRUE(controller->TryResetUpgradeItemSaveData<RangeUpgradeItem>());
    EXPECT_EQ(controller->GetUpgradeItem<RangeUpgradeItem>()->ReadableLevelIndex(), 1);
    EXPECT_EQ(controller->GetUpgradeItem<PowerUpgradeItem>()->ReadableLevelIndex(), 4);
    controller->ResetAllUpgradeItemsSaveData();
    for (const auto& item : controller->AllUpgradeItems) EXPECT_EQ(item->ReadableLevelIndex(), 1) << item->Key();
}

TEST_F(UpgradesControllerTest, InitialisingTwiceRelaysEachChangeOnce) {
    controller->Initialize(wallet);
    // A second call must not subscribe to the items again, or one upgrade would be relayed twice
    // and the count would be 2.
    controller->Initialize(wallet);
    int relayed = 0;
    controller->OnItemUpgraded.Subscribe([&](UpgradeItemBase&, int) { ++relayed; });
    controller->AllUpgradeItems[0]->ApplyUpgradeOneLevel();
    EXPECT_EQ(relayed, 1);
}

}  // namespace
