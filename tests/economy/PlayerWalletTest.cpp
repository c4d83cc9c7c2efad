/*
 * Checks how a wallet keeps its balance, reports its changes and words its amounts. The fixture
 * points PlayerPrefs at an in-memory store, so tests can inspect, corrupt or wipe the saved
 * balance directly. Wallets made by the fixture share one key and append their transactions to one
 * list, so a test that tries several cases clears both the store and the list between them. The
 * text tests at the end use unsaved wallets and need no store.
 */
#include "economy/PlayerWallet.h"

#include "engine/core/Log.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Used both to build the wallets and to reach their saved balance in the store, so the two cannot
// drift apart.
constexpr const char* walletKey = "MainWallet";

class PlayerWalletTest : public ::testing::Test {
protected:
    // Must happen before a wallet is made or read, so that balances go to this test's own store.
    void SetUp() override { engine::PlayerPrefs::UseStore(&store); }
    // The store is a member of this fixture and is about to be destroyed, so PlayerPrefs must not
    // keep pointing at it.
    void TearDown() override { engine::PlayerPrefs::UseStore(nullptr); }

    // A persisted main wallet whose transactions are recorded in `transactions`.
    PlayerWallet& MakeWallet(int startingMoney) {
        // Held through unique_ptr so that a reference already returned stays valid when a later
        // call grows the vector.
        _wallets.push_back(std::make_unique<PlayerWallet>(walletKey, startingMoney, 0, true));
        PlayerWallet& wallet = *_wallets.back();
        // Copies each transaction, since the one passed in is only a reference. The callback
        // writes through this, so the wallet must not report anything after the fixture is gone.
        wallet.OnCurrencyChanged.Subscribe([this](PlayerWallet&, const TransactionData& t) { transactions.push_back(t); });
        return wallet;
    }

    engine::MemoryStore store;
    std::vector<TransactionData> transactions;

private:
    // Declared last and so destroyed first, before the list that the callbacks write to.
    std::vector<std::unique_ptr<PlayerWallet>> _wallets;
};

TEST_F(PlayerWalletTest, AFreshSaveShowsTheStartingMoneyAndGetsNoKeyUntilARealChange) {
    PlayerWallet& wallet = MakeWallet(0);
    EXPECT_EQ(wallet.CurrencyAmount(), 0.0f);

    // The first change is too small to count and the second takes from an empty wallet, so neither
    // moves the balance. Neither may write the key or report a transaction.
    wallet.ChangeCurrencyInternalScreen(0.0000005f, "tiny", CurrencyAnimation::None, std::nullopt);
    wallet.ChangeCurrencyInternalScreen(-40.0f, "spend", CurrencyAnimation::Text, std::nullopt);
    EXPECT_FALSE(store.HasKey(walletKey));
    EXPECT_TRUE(transactions.empty());

    wallet.AddCurrency(IncomeData("", 12.0f, false));
    // The fallback of -1 could not be a real balance, so a missing key would be noticed.
    EXPECT_EQ(store.GetFloat(walletKey, -1.0f), 12.0f);
    ASSERT_EQ(transactions.size(), 1u);
}

TEST_F(PlayerWalletTest, TheBalanceSurvivesInTheStoreForAFreshWallet) {
    // 100 + 25.5 is saved as 125.5. The second wallet has the same key and reads that amount
    // instead of its own starting 100.
    MakeWallet(100).AddCurrency(IncomeData("", 25.5f, false));
    EXPECT_FLOAT_EQ(MakeWallet(100).CurrencyAmount(), 125.5f);

    store.DeleteAll();
    EXPECT_EQ(MakeWallet(100).CurrencyAmount(), 100.0f) << "wiping the save brings the starting money back";
}

TEST_F(PlayerWalletTest, AnUnsavedWalletNeverTouchesTheStore) {
    // Built directly because MakeWallet makes saved wallets. The last argument turns saving off,
    // so 5 + 10 is kept in memory only.
    PlayerWallet wallet("Scratch", 5, 0, false);
    wallet.AddCurrency(IncomeData("", 10.0f, false));
    EXPECT_EQ(wallet.CurrencyAmount(), 15.0f);
    EXPECT_FALSE(store.HasKey("Scratch"));
}

TEST_F(PlayerWalletTest, ASpendLargerThanTheBalanceEmptiesItAndReportsTheEffectiveChange) {
    // Two routes below zero from a balance of 30: setting it to -20 and taking away 50. Both must
    // stop at 0 and report a change of -30, not the amount asked for.
    const std::function<void(PlayerWallet&)> spends[] = {
        [](PlayerWallet& w) { w.SetExactCurrency(-20.0f); },
        [](PlayerWallet& w) { w.ChangeCurrencyInternalScreen(-50.0f, "", CurrencyAnimation::None, std::nullopt); },
    };
    for (const auto& spend : spends) {
        // Every wallet here shares one key, so without the wipe the second round would start from
        // the emptied balance and not from 30.
        store.DeleteAll();
        transactions.clear();
        PlayerWallet& wallet = MakeWallet(30);
        spend(wallet);
        EXPECT_EQ(wallet.CurrencyAmount(), 0.0f);
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(transactions[0].StartAmount, 30.0f);
        EXPECT_EQ(transactions[0].ChangeAmount, -30.0f);
        EXPECT_EQ(transactions[0].FinalAmount, 0.0f);
        EXPECT_FALSE(transactions[0].IsIncremented);

        spend(wallet);  // from an empty wallet: nothing moves
        EXPECT_EQ(transactions.size(), 1u);
    }
}

TEST_F(PlayerWalletTest, PurchasesNeedACoveringBalanceAndANonNegativePrice) {
    struct Case {
        int price;
        bool bought;
        float left;
    };
    // A price equal to the balance is allowed and one coin more is not. A negative price is
    // refused, as it would otherwise add money. A price of 0 succeeds but moves nothing.
    const Case cases[] = {{30, true, 0.0f}, {31, false, 30.0f}, {-5, false, 30.0f}, {0, true, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        store.DeleteAll();
        transactions.clear();
        PlayerWallet& wallet = MakeWallet(30);
        EXPECT_EQ(wallet.TryPurchase(c.price, "PowerUpgradeItem"), c.bought);
        EXPECT_EQ(wallet.CurrencyAmount(), c.left);
        // Only a purchase that really takes money is reported, so the free one leaves the list
        // empty.
        EXPECT_EQ(transactions.size(), c.bought && c.price > 0 ? 1u : 0u);
    }

    store.DeleteAll();
    transactions.clear();
    MakeWallet(40).TryPurchase(25, "RateUpgradeItem");
    ASSERT_EQ(transactions.size(), 1u);
    // Refers into the vector, so it holds only as long as no further transaction is added.
    const TransactionData& purchase = transactions[0];
    EXPECT_FALSE(purchase.IsIncremented);
    EXPECT_EQ(purchase.CurrencyAnimation, CurrencyAnimation::Text);
    EXPECT_EQ(purchase.SourceID, "RateUpgradeItem");
    EXPECT_TRUE(purchase.IsValidTransactionData());
    EXPECT_FALSE(purchase.ScreenPosition.has_value());
}

TEST_F(PlayerWalletTest, RawIncomeIsMultipliedAndTheSourceDecidesReporting) {
    struct Case {
        IncomeData income;
        float added;
        bool reported;
    };
    // The last argument marks income as raw: 10 becomes 15 at a multiplier of 1.5, while income
    // that is not raw stays 10. An empty source still produces a transaction, but one that does
    // not count as valid for reporting.
    const Case cases[] = {
        {IncomeData("breakable_reward", 10.0f, true), 15.0f, true},
        {IncomeData("level_complete_bonus_multiplier", 10.0f, false), 10.0f, true},
        {IncomeData("", 10.0f, true), 15.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income.SourceID);
        store.DeleteAll();
        transactions.clear();
        PlayerWallet& wallet = MakeWallet(0);
        wallet.SetIncomeMultiplier(1.5f);
        // Works out the payout without paying it, as the single transaction counted below
        // confirms.
        EXPECT_EQ(wallet.GetFinalAmount(c.income), c.added);
        wallet.AddCurrency(c.income);
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(transactions[0].ChangeAmount, c.added);
        EXPECT_EQ(transactions[0].SourceID, c.income.SourceID);
        EXPECT_EQ(transactions[0].IsValidTransactionData(), c.reported);
        EXPECT_EQ(transactions[0].CurrencyAnimation, CurrencyAnimation::None);
    }
}

TEST_F(PlayerWalletTest, AnimatedIncomeCarriesItsScreenPoint) {
    PlayerWallet& wallet = MakeWallet(0);
    const IncomeData income("breakable_reward", 1.0f, false);

    // A vec2 is taken as a screen point and passed on unchanged, while the vec3 calls give a world
    // position that has to be converted first.
    wallet.AddCurrencyWithBlast(income, glm::vec2(10.0f, 20.0f));
    wallet.AddCurrencyWithSimpleAnim(income, glm::vec3(1.0f, 2.0f, 3.0f));  // no camera yet
    wallet.SetWorldToScreen([](const glm::vec3& p) { return glm::vec3(p.x * 100.0f, p.y * 100.0f, p.z); });
    wallet.AddCurrencyWithSimpleAnim(income, glm::vec3(1.0f, 2.0f, 3.0f));
    wallet.AddCurrencyWithBlast(income, glm::vec3(0.5f, 0.25f, 9.0f));

    ASSERT_EQ(transactions.size(), 4u);
    EXPECT_EQ(transactions[0].CurrencyAnimation, CurrencyAnimation::Blast);
    EXPECT_EQ(transactions[0].ScreenPosition, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(transactions[1].CurrencyAnimation, CurrencyAnimation::Text);
    // Without a conversion the income is still paid and keeps its animation, but carries no point.
    EXPECT_FALSE(transactions[1].ScreenPosition.has_value());
    EXPECT_EQ(transactions[2].ScreenPosition, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(transactions[3].CurrencyAnimation, CurrencyAnimation::Blast);
    EXPECT_EQ(transactions[3].ScreenPosition, glm::vec2(50.0f, 25.0f));
}

TEST_F(PlayerWalletTest, BrokenAmountsAndChangesFallBackSafely) {
    std::vector<std::string> warnings;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Warning) warnings.emplace_back(line);
    });
    PlayerWallet& wallet = MakeWallet(100);

    // Puts text where a number belongs, so the balance falls back to the starting money.
    store.SetString(walletKey, "lots");
    EXPECT_EQ(wallet.CurrencyAmount(), 100.0f);
    store.SetFloat(walletKey, std::numeric_limits<float>::infinity());  // refused by the store
    EXPECT_EQ(wallet.CurrencyAmount(), 100.0f);

    // Removes the damaged entry, so the NaN below is tried on an otherwise healthy wallet.
    store.DeleteAll();
    wallet.ChangeCurrencyInternalScreen(std::nanf(""), "", CurrencyAnimation::None, std::nullopt);
    EXPECT_EQ(wallet.CurrencyAmount(), 100.0f);
    EXPECT_TRUE(transactions.empty());
    // The listener writes to a local vector, so it has to be removed before the test returns.
    engine::Log::RemoveListener(token);
    EXPECT_EQ(warnings.size(), 3u) << "the unreadable amount, the refused infinity and the refused change";
}

// A balance below zero cannot be: it reads as an empty wallet (said once), so the first income
// is what it says and not the whole debt paid back.
TEST_F(PlayerWalletTest, ANegativeStoredBalanceReadsAsEmpty) {
    std::vector<std::string> warnings;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Warning) warnings.emplace_back(line);
    });
    PlayerWallet& wallet = MakeWallet(100);
    store.SetFloat(walletKey, -1e9f);
    // Read twice on purpose: the single warning expected at the end shows that the message is not
    // repeated for each read.
    EXPECT_EQ(wallet.CurrencyAmount(), 0.0f);
    EXPECT_EQ(wallet.CurrencyAmount(), 0.0f);
    wallet.AddCurrency(IncomeData("", 10.0f, false));
    ASSERT_EQ(transactions.size(), 1u);
    // The income is added to 0. Added to the stored -1e9 it would even vanish, because floats of
    // that size lie 64 apart.
    EXPECT_EQ(transactions[0].ChangeAmount, 10.0f);
    EXPECT_EQ(wallet.CurrencyAmount(), 10.0f);
    engine::Log::RemoveListener(token);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(PlayerWalletTextTest, BuildsNotificationTextsWithTheCurrencyIcon) {
    PlayerWallet wallet("Texts", 0, 0, false);
    wallet.SetIncomeMultiplier(1.5f);
    // A whole amount marked as raw is multiplied first: 10 x 1.5 = 15. The last argument shortens
    // thousands, so 1500 reads 1.5k with it and 1500 without.
    EXPECT_EQ(wallet.CreateTextWithIcon(10, true, IconPlacement::After, true), "15 <sprite=0>");
    EXPECT_EQ(wallet.CreateTextWithIcon(1500, false, IconPlacement::Before, true), "<sprite=0> 1.5k");
    EXPECT_EQ(wallet.CreateTextWithIcon(1500, false, IconPlacement::After, false), "1500 <sprite=0>");
    EXPECT_EQ(wallet.CreateTextWithIcon(3, true, IconPlacement::After, false), "4 <sprite=0>") << "4.5 rounds down";

    wallet.SetIncomeMultiplier(1.2f);
    // A float amount selects the other overload, which adds a plus sign and one decimal: 30 x 1.2
    // gives +36.0.
    EXPECT_EQ(wallet.CreateTextWithIcon(30.0f, true, IconPlacement::After), "+36.0 <sprite=0>");
    // The third constructor argument is the icon number that appears in the sprite tag.
    PlayerWallet other("Other", 0, 3, false);
    EXPECT_EQ(other.CreateTextWithIcon(2.5f, false, IconPlacement::Before), "<sprite=3> +2.5");
}

// What an income pays reads as whole coins, never "20.0": rounded down, like the counter.
TEST(PlayerWalletTextTest, IncomeTextsShowWholeCoins) {
    struct Case {
        float amount;
        bool raw;
        float multiplier;
        const char* text;
    };
    // The multiplier applies to raw amounts only, and the fraction is cut off after it: 12.5 x 1.5
    // = 18.75 shows as 18, while the same amount not marked raw shows as 12. Thousands are
    // shortened, and 0.4 shows as 0.
    const Case cases[] = {
        {20.0f, true, 1.0f, "20 <sprite=0>"},
        {30.0f, true, 1.2f, "36 <sprite=0>"},
        {12.5f, true, 1.5f, "18 <sprite=0>"},  // 18.75
        {12.5f, false, 1.5f, "12 <sprite=0>"},
        {2500.0f, false, 1.0f, "2.5k <sprite=0>"},
        {0.4f, true, 1.0f, "0 <sprite=0>"},
    };
    PlayerWallet wallet("Texts", 0, 0, false);
    for (const Case& c : cases) {
        // One wallet serves all the rows, so the multiplier is set again for each of them.
        wallet.SetIncomeMultiplier(c.multiplier);
        EXPECT_EQ(wallet.CreateIncomeTextWithIcon(IncomeData("", c.amount, c.raw), IconPlacement::After), c.text)
            << c.amount << (c.raw ? " raw" : "") << " x" << c.multiplier;
    }
}

}  // namespace
