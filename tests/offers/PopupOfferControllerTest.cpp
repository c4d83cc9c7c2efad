/*
 * Checks how the controller owns the offers and passes their requests on. A scene builds the
 * controller with its offers, and the tests either prepare levels, force an offer or open and
 * close offers directly, then look at what was requested, closed or logged. Level preparation asks
 * each offer in turn and announces its end afterwards; a forced offer carries a callback that has
 * to run exactly once, even if nothing can be shown. A log listener counts the warnings where a
 * refusal should be reported.
 */
#include "offers/PopupOfferController.h"

#include "OffersTestScene.h"
#include "engine/core/Log.h"
#include "offers/ExamplePopupOffer.h"
#include "offers/MathGateLimitPopupOffer.h"
#include "offers/NoAdsPopupOffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::OffersTestScene;

// Lists the keys in the order the controller holds its offers, which is also the order in which
// requests are relayed.
std::vector<std::string> Keys(const PopupOfferController& controller) {
    std::vector<std::string> keys;
    for (const auto& offer : controller.AllPopupOffers()) keys.emplace_back(offer->Key());
    return keys;
}

// Every warning and error logged while it lives.
struct LoggedProblems {
    LoggedProblems() {
        // The listener captures this object's address, so the object has to stay where it was
        // built until the destructor removes it.
        token = engine::Log::AddListener([this](engine::LogSeverity severity, std::string_view line) {
            if (severity >= engine::LogSeverity::Warning) lines.emplace_back(line);
        });
    }
    // Without the removal, later log lines would be delivered to a destroyed object.
    ~LoggedProblems() { engine::Log::RemoveListener(token); }
    std::uint64_t token;
    std::vector<std::string> lines;
};

TEST(PopupOfferControllerTest, MakesOneOfEveryOfferClassInRegistrationOrderAndFindsThemByClass) {
    OffersTestScene game;
    EXPECT_TRUE(game.controller->IsInitialized());
    EXPECT_EQ(Keys(*game.controller),
              (std::vector<std::string>{"PowerIncreasePopupOffer", "MathGateLimitOffer", "NoAdsOffer"}));
    // The look-up goes by class name and not by key: this class is found as ExamplePopupOffer,
    // although its key is PowerIncreasePopupOffer.
    EXPECT_EQ(game.controller->GetPopupOffer("ExamplePopupOffer"), &game.Offer<ExamplePopupOffer>());
    EXPECT_EQ(game.controller->GetPopupOffer("MathGateLimitPopupOffer"), &game.Offer<MathGateLimitPopupOffer>());
    EXPECT_EQ(game.controller->GetPopupOffer("NoAdsPopupOffer"), &game.Offer<NoAdsPopupOffer>());
    // Every offer is a PopupOfferBase, so asking for the base type gives the first one registered.
    EXPECT_EQ(game.controller->GetPopupOffer<PopupOfferBase>(), game.controller->AllPopupOffers().front().get());
    for (const auto& offer : game.controller->AllPopupOffers()) {
        EXPECT_EQ(offer->GameplayController(), game.gameplay);
        EXPECT_EQ(offer->PopupOffersController(), game.controller);
        EXPECT_TRUE(offer->IsOfferValid());
    }

    // A second start-up replaces the offers instead of adding more.
    game.controller->Initialize(*game.gameplay);
    EXPECT_EQ(game.controller->AllPopupOffers().size(), 3u);
}

TEST(PopupOfferControllerTest, AClassNameNoOfferHasFindsNothingAndSaysSo) {
    OffersTestScene game;
    LoggedProblems problems;
    // Real classes that are not offers of their own, such as the bases, have to fail just like an
    // invented or empty name.
    for (const char* name : {"NoSuchPopupOffer", "", "PopupOfferBase", "StatPopupOfferBase", "PopupOfferController"}) {
        EXPECT_EQ(game.controller->GetPopupOffer(name), nullptr) << name;
    }
    // One line for each of the five failed look-ups.
    ASSERT_EQ(problems.lines.size(), 5u);
    EXPECT_NE(problems.lines.front().find("NoSuchPopupOffer"), std::string::npos);
}

TEST(PopupOfferControllerTest, APreparationRelaysEveryDueRequestBeforeThePostPrepare) {
    OffersTestScene game;
    std::vector<std::string> order;
    game.controller->OnPopupShowRequested.Subscribe([&](PopupOfferBase& offer) { order.emplace_back(offer.Key()); });
    game.controller->OnPostPrepare.Subscribe([&] { order.emplace_back("post prepare"); });
    // Level 2 requests nothing here because it is the first of its session, and level 3 is not
    // due. The post-prepare event still follows each preparation.
    game.controller->LevelPrepared(1, 2);
    game.controller->LevelPrepared(2, 3);
    game.controller->LevelPrepared(3, 4);
    // Both level-based offers are due at level 4: both are relayed, in the offers' order.
    EXPECT_EQ(order, (std::vector<std::string>{"post prepare", "post prepare", "PowerIncreasePopupOffer",
                                               "MathGateLimitOffer", "post prepare"}));
    for (const auto& offer : game.controller->AllPopupOffers()) {
        EXPECT_EQ(offer->SessionReadableLevelIndex(), 3);
        EXPECT_EQ(offer->LifetimeReadableLevelIndex(), 4);
    }
    // None of the game's offers can be missed.
    EXPECT_FALSE(game.controller->HasAnyMissedOffer());
    EXPECT_FALSE(game.controller->CheckForMissedOffers());
}

TEST(PopupOfferControllerTest, ActivityFollowsTheOpenOffersEveryFrame) {
    OffersTestScene game;
    auto& gate = game.Offer<MathGateLimitPopupOffer>();
    auto& noAds = game.Offer<NoAdsPopupOffer>();
    // Opened directly, without a request from the controller, so that two offers are on screen
    // together.
    gate.OfferShown();
    noAds.OfferShown();
    game.marketing.Frame_();
    EXPECT_TRUE(game.controller->IsPopupOfferActive());
    gate.OfferClosed(false, false);
    game.marketing.Frame_();
    EXPECT_TRUE(game.controller->IsPopupOfferActive());
    noAds.OfferClosed(false, false);
    // This query looks at the offers themselves and needs no frame in between, whereas
    // IsPopupOfferActive is asked only after a frame has brought it up to date.
    EXPECT_FALSE(game.controller->IsAnyPopupOfferIsActiveNow());
    game.marketing.Frame_();
    EXPECT_FALSE(game.controller->IsPopupOfferActive());
    using Closed = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(game.closed, (Closed{{"MathGateLimitOffer", false}, {"NoAdsOffer", false}}));
}

TEST(PopupOfferControllerTest, AForcedOfferRunsItsCallbackOnceWhenItCloses) {
    OffersTestScene game;
    LoggedProblems problems;
    int completed = 0;
    int refused = 0;
    game.controller->ForceShowPopupOfferUserHandled<NoAdsPopupOffer>([&] { ++completed; });
    EXPECT_EQ(game.requested, std::vector<std::string>{"NoAdsOffer"});
    // A second request while the first waits is refused and does not wait.
    game.controller->ForceShowPopupOfferUserHandled<NoAdsPopupOffer>([&] { ++refused; });
    // The refused caller gets its callback at once, so a flow that waits for it can go on, and no
    // second request reaches the listeners.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(game.requested.size(), 1u);

    auto& offer = game.Offer<NoAdsPopupOffer>();
    offer.OfferShown();
    offer.OfferClosed(true, false);
    offer.OfferClosed(true, false);
    // The second close must neither run the callback again nor be relayed as another closing.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(game.closed.size(), 1u);

    // Once run, the offer can be forced again.
    game.controller->ForceShowPopupOfferUserHandled<NoAdsPopupOffer>([&] { ++completed; });
    EXPECT_EQ(game.requested.size(), 2u);
    EXPECT_EQ(problems.lines.size(), 2u);  // the refused request and the second close
}

TEST(PopupOfferControllerTest, ForcingAClassWithoutAnOfferShowsNothingAndGoesOn) {
    OffersTestScene game;
    // Derives from a real offer class so that it fits the template, yet the controller makes no
    // object of it. The existing gate offer is not an Unmade and must not be taken in its place.
    struct Unmade : MathGateLimitPopupOffer {
        using MathGateLimitPopupOffer::MathGateLimitPopupOffer;
    };
    int completed = 0;
    game.controller->ForceShowPopupOfferUserHandled<Unmade>([&] { ++completed; });
    // The callback runs although nothing was shown; otherwise the caller would wait for a closing
    // that cannot come.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(game.requested.empty());
}

TEST(PopupOfferControllerTest, UnloadingDropsTheListenersOfEveryOffer) {
    OffersTestScene game;
    game.controller->Unload();
    // Both level-based offers are due at this level, so an empty request list shows that the
    // listeners are gone and not that nothing was asked.
    game.controller->LevelPrepared(3, 4);  // two offers ask, nobody hears
    EXPECT_TRUE(game.requested.empty());
}

}  // namespace
