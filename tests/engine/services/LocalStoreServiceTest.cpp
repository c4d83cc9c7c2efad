/*
 * Takes a store service that keeps its purchases in a key-value save through buying, refusing,
 * restoring and restarting. Purchases and restores are answered from a later Update, not inside
 * the call that asks, so the tests ask, tick and only then look. Settings passed at construction
 * decide how a purchase ends. What was bought or left pending sits in the save under OwnedKey and
 * PendingKey, so a second store opened over the same folder can play the next run of the game.
 */
#include "engine/services/LocalStoreService.h"

#include "engine/save/MemoryStore.h"
#include "engine/save/SqliteStore.h"
#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LocalStoreService;
using engine::StoreService;
using Outcome = LocalStoreService::Outcome;
using Status = StoreService::Status;

// A store over `save`, initialised with the one product of the game.
class InitializedStore {
public:
    // One Update follows Initialize so that the result is in before the constructor ends. The
    // tests declare the save first, which makes it outlive the store built over it.
    InitializedStore(engine::KeyValueStore& save, LocalStoreService::Settings settings = {})
        : store(save, std::move(settings)) {
        store.Initialize({"noads"}, [this](const StoreService::InitializeResult& r) { initialized = r; });
        store.Update();
    }

    // Buys and returns the answer after `updates` ticks, or nothing when none came.
    std::optional<StoreService::PurchaseResult> Buy(int updates = 1) {
        // The callback writes into this local, so it may run only while this method does. A caller
        // that gets nothing back must not tick the store any further.
        std::optional<StoreService::PurchaseResult> answer;
        store.Buy("noads", [&answer](const StoreService::PurchaseResult& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside Buy";
        for (int i = 0; i < updates; ++i) store.Update();
        return answer;
    }

    LocalStoreService store;
    std::optional<StoreService::InitializeResult> initialized;
};

TEST(LocalStoreServiceTest, InitializationReportsPriceAndOwnedFlag) {
    engine::MemoryStore save;
    InitializedStore shop(save);
    ASSERT_TRUE(shop.initialized);
    EXPECT_EQ(shop.initialized->status, Status::Success);
    ASSERT_EQ(shop.initialized->products.size(), 1u);
    EXPECT_EQ(shop.initialized->products[0].name, "noads");
    EXPECT_EQ(shop.initialized->products[0].localizedPrice, "$2.99");
    EXPECT_FALSE(shop.initialized->products[0].owned);
}

TEST(LocalStoreServiceTest, BuyEndsAsTheSettingSays) {
    struct Case {
        const char* name;
        Outcome outcome;
        // Ticks a Pending purchase waits before it completes; 0 means it stays open for good,
        // which the row with 500 ticks checks.
        int pendingUpdates;
        int updates;  // ticks after the purchase
        // Empty when no answer may have come after that many ticks.
        std::optional<Status> answer;
        bool owned;
    };
    // The two rows with a wait of 3 mark the exact tick: after 2 there is no answer and the save
    // still reads 0, after 3 comes Success and the save reads 1.
    const Case cases[] = {
        {"success", Outcome::Success, 0, 1, Status::Success, true},
        {"cancel", Outcome::Cancel, 0, 1, Status::Fail, false},
        {"failure", Outcome::Failure, 0, 1, Status::Fail, false},
        {"pending, not yet", Outcome::Pending, 3, 2, std::nullopt, false},
        {"pending, completed", Outcome::Pending, 3, 3, Status::Success, true},
        {"pending for good", Outcome::Pending, 0, 500, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore save;
        InitializedStore shop(save, {.buyOutcome = c.outcome, .pendingUpdates = c.pendingUpdates});
        const auto answer = shop.Buy(c.updates);
        // Both sides must agree before the answer is compared, since c.answer is dereferenced
        // below. A failed ASSERT leaves the whole test, so the remaining cases are not run.
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_EQ(answer->status, *c.answer);
            // Success carries no message, while a cancelled or failed purchase has to bring one.
            EXPECT_EQ(answer->message.empty(), *c.answer == Status::Success);
            EXPECT_EQ(answer->product.owned, c.owned);
            EXPECT_EQ(answer->storeProductId, "local.noads");
        }
        EXPECT_EQ(save.GetInt(LocalStoreService::OwnedKey("noads")), c.owned ? 1 : 0);
    }
}

// Uses the service directly, because InitializedStore would always initialise it. A refused
// request is still answered on a tick, never dropped.
TEST(LocalStoreServiceTest, RequestsItCannotServeFailWithoutAStoreProduct) {
    struct Case {
        const char* name;
        bool initialize;
        bool initializeFails;
        const char* product;
    };
    const Case cases[] = {
        {"before initialisation", false, false, "noads"},
        {"after a failed initialisation", true, true, "noads"},
        {"unknown product", true, false, "gems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore save;
        LocalStoreService store(save, {.initializeFails = c.initializeFails});
        std::optional<Status> initStatus;
        if (c.initialize) {
            store.Initialize({"noads"}, [&](const StoreService::InitializeResult& r) { initStatus = r.status; });
        }
        std::optional<StoreService::PurchaseResult> answer;
        store.Buy(c.product, [&](const StoreService::PurchaseResult& r) { answer = r; });
        // This single tick has to deliver both the initialisation result and the purchase asked
        // for before that result was in.
        store.Update();
        if (c.initialize) {
            EXPECT_EQ(initStatus, c.initializeFails ? Status::Fail : Status::Success);
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, Status::Fail);
        EXPECT_EQ(answer->product.name, c.product);
        // An empty id tells these refusals from a purchase that was cancelled or failed, which
        // still names "local.noads".
        EXPECT_FALSE(answer->storeProductId);
    }
}

// The refusal overtakes the purchase it collided with: the second request gets Fail on tick 1, and
// the first, waiting 2 ticks, gets Success on tick 2.
TEST(LocalStoreServiceTest, ASecondPurchaseWhileOneIsOpenIsRefused) {
    engine::MemoryStore save;
    InitializedStore shop(save, {.buyOutcome = Outcome::Pending, .pendingUpdates = 2});
    std::vector<Status> answers;
    auto record = [&](const StoreService::PurchaseResult& r) { answers.push_back(r.status); };
    shop.store.Buy("noads", record);
    shop.store.Buy("noads", record);
    shop.store.Update();
    EXPECT_EQ(answers, std::vector<Status>{Status::Fail});
    shop.store.Update();
    EXPECT_EQ(answers, (std::vector<Status>{Status::Fail, Status::Success}));
}

TEST(LocalStoreServiceTest, ACallbackThatBuysAgainIsAnsweredOnTheNextUpdate) {
    engine::MemoryStore save;
    InitializedStore shop(save);
    int answers = 0;
    // The inner purchase is queued while Update is delivering the outer answer. Were it served in
    // the same pass, the count would already be 2 after one tick, and a callback that keeps buying
    // could hold Update in a loop.
    shop.store.Buy("noads", [&](const StoreService::PurchaseResult&) {
        ++answers;
        shop.store.Buy("noads", [&](const StoreService::PurchaseResult&) { ++answers; });
    });
    shop.store.Update();
    EXPECT_EQ(answers, 1);
    shop.store.Update();
    EXPECT_EQ(answers, 2);
}

TEST(LocalStoreServiceTest, ALaterRunOverTheSameSaveRestoresTheOwnedProduct) {
    TempFolder temp;
    {
        engine::SqliteStore save(temp.Path());
        InitializedStore shop(save);
        // The block ends the first run here: shop and save are destroyed before the file is opened
        // again.
        ASSERT_EQ(shop.Buy()->status, Status::Success);
    }
    engine::SqliteStore save(temp.Path());
    InitializedStore shop(save);
    ASSERT_TRUE(shop.initialized);
    EXPECT_TRUE(shop.initialized->products.at(0).owned);

    std::vector<std::string> events;
    // Restore reports the owned product first and calls the second callback last, both from the
    // next Update.
    shop.store.Restore([&](const StoreService::PurchaseResult& r) { events.push_back(r.product.name); },
                       [&] { events.push_back("done"); });
    EXPECT_TRUE(events.empty());
    shop.store.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"noads", "done"}));
}

TEST(LocalStoreServiceTest, APurchaseStillPendingAtTheEndOfARunIsOwnedAtTheNextStart) {
    TempFolder temp;
    {
        engine::SqliteStore save(temp.Path());
        // With a wait of 0 the purchase cannot complete in this run, so ten ticks bring no answer
        // and only the pending key is left behind.
        InitializedStore shop(save, {.buyOutcome = Outcome::Pending, .pendingUpdates = 0});
        EXPECT_FALSE(shop.Buy(10));
        EXPECT_EQ(save.GetInt(LocalStoreService::PendingKey("noads")), 1);
    }
    engine::SqliteStore save(temp.Path());
    // Starting up turns the pending key into ownership before the products are reported, and
    // removes it so that it is not settled twice.
    InitializedStore shop(save);
    ASSERT_TRUE(shop.initialized);
    EXPECT_TRUE(shop.initialized->products.at(0).owned);
    EXPECT_FALSE(save.HasKey(LocalStoreService::PendingKey("noads")));
}

// With the save holding changes back for its next commit, what a purchase leaves still reaches
// the file at once: a crash right after paying must not lose it.
TEST(LocalStoreServiceTest, WhatAPurchaseLeavesIsInTheFileAtOnce) {
    struct Case {
        Outcome outcome;
        std::string key;
    };
    for (const Case& c : {Case{Outcome::Success, LocalStoreService::OwnedKey("noads")},
                          Case{Outcome::Pending, LocalStoreService::PendingKey("noads")}}) {
        TempFolder temp;
        engine::SqliteStore save(temp.Path());
        // An hour outlasts the test, so the delayed commit cannot be what puts the key in the
        // file.
        save.SetWriteBehind(std::chrono::hours(1));
        InitializedStore shop(save, {.buyOutcome = c.outcome, .pendingUpdates = 0});
        shop.Buy(2);
        // A second store reads the file while the first is still open, so a write made on closing
        // would come too late to pass.
        engine::SqliteStore file(temp.Path());
        EXPECT_EQ(file.GetInt(c.key, 0), 1) << c.key;
    }
}

// The closing callback must come even when there is nothing to hand back, or a caller waiting for
// the end would wait forever.
TEST(LocalStoreServiceTest, RestoreWithNothingOwnedOnlySaysDone) {
    engine::MemoryStore save;
    InitializedStore shop(save);
    std::vector<std::string> events;
    shop.store.Restore([&](const StoreService::PurchaseResult& r) { events.push_back(r.product.name); },
                       [&] { events.push_back("done"); });
    shop.store.Update();
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

}  // namespace
