/*
 * Checks on which levels the math gate limit offer asks to be shown, and that a claim moves the
 * limit by one step and is remembered for its level. Preparations go through the controller,
 * requests are counted by key, and the claim scenario also compares the analytics log. Showing and
 * closing are called directly on the offer.
 */
#include "offers/MathGateLimitPopupOffer.h"

#include "OffersTestScene.h"
#include "game/LevelManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::OffersTestScene;

// The level numbers of one preparation.
struct Preparation {
    // Both numbers count from 1; a retry raises the session number while the lifetime number
    // stays, as in {4, 4} after {3, 4}.
    int session;
    int lifetime;
};

void Prepare(OffersTestScene& game, Preparation p) {
    LevelManager::SetLinearLevelIndex(p.lifetime - 1);
    game.controller->LevelPrepared(p.session, p.lifetime);
}

TEST(MathGateLimitPopupOfferTest, ShowRuleOverTheLevelsOfASession) {
    struct Case {
        Preparation at;
        bool canShownAtSessionStart;
        bool shown;
    };
    // Even lifetime levels show from session level 2 on. The flag lifts only the session condition
    // here: {1, 2} changes from hidden to shown with it.
    const std::vector<Case> cases = {
        {{1, 1}, false, false}, {{1, 2}, false, false}, {{1, 2}, true, true},     {{2, 2}, false, true},
        {{2, 3}, false, false}, {{3, 4}, false, true},  {{1, 4}, false, false},   {{4, 5}, false, false},
        {{5, 6}, false, true},  {{9, 10}, false, true}, {{10, 11}, false, false},
    };
    for (const Case& c : cases) {
        GameConfigs configs;
        configs.MathGateLimitPopupCanShownAtSessionStart = c.canShownAtSessionStart;
        OffersTestScene game(configs);
        Prepare(game, c.at);
        SCOPED_TRACE(::testing::Message() << "session " << c.at.session << " lifetime " << c.at.lifetime);
        // Each row has its own scene, so the count starts at zero and a double request would fail
        // too.
        EXPECT_EQ(game.Requests("MathGateLimitOffer"), c.shown ? 1 : 0);
    }
}

TEST(MathGateLimitPopupOfferTest, AClaimRaisesTheLimitStepOnceAndIsNotOfferedAgainAtThatLevel) {
    OffersTestScene game;
    auto& offer = game.Offer<MathGateLimitPopupOffer>();
    Prepare(game, {3, 4});
    ASSERT_EQ(game.Requests("MathGateLimitOffer"), 1);
    offer.OfferShown();
    offer.OfferClosed(true, false);
    // The repeated close must change nothing: the index stays at 1, and the event list below holds
    // one acceptance for this showing.
    offer.OfferClosed(true, false);
    EXPECT_EQ(GameplayController::MathGateLimitIndex(), 1);
    // The claim is stored under the lifetime level, 4, not the session level, 3; that is what lets
    // a retry be recognised.
    EXPECT_EQ(offer.LastClaimedLifetimeReadableLevelIndex(), 4);

    // Retrying level 4 does not offer it again, unless the configuration says so.
    Prepare(game, {4, 4});
    EXPECT_EQ(game.Requests("MathGateLimitOffer"), 1);
    // Changed on the live scene between preparations, so the same offer object must pick up the
    // new value at the next one.
    game.configs.OfferPopupsCanBeShownIfClaimedAtSameLevel = true;
    Prepare(game, {5, 4});
    EXPECT_EQ(game.Requests("MathGateLimitOffer"), 2);

    // Declining leaves the step alone.
    offer.OfferShown();
    offer.OfferClosed(false, false);
    EXPECT_EQ(GameplayController::MathGateLimitIndex(), 1);
    using Events = std::vector<std::pair<std::string, std::string>>;
    // The whole list is compared in order, so an extra event, such as a second acceptance or a
    // button tap, fails the test.
    EXPECT_EQ(game.PopupEvents(), (Events{{"popup_shown", "PopupOffer_MathGateLimitOffer"},
                                          {"popup_accepted", "PopupOffer_MathGateLimitOffer"},
                                          {"popup_shown", "PopupOffer_MathGateLimitOffer"},
                                          {"popup_rejected", "PopupOffer_MathGateLimitOffer"}}));
}

TEST(MathGateLimitPopupOfferTest, SwitchedOffItRetiresForTheRun) {
    GameConfigs configs;
    configs.EnableMathGateLimitPopup = false;
    OffersTestScene game(configs);
    Prepare(game, {3, 4});
    EXPECT_EQ(game.Requests("MathGateLimitOffer"), 0);
    EXPECT_FALSE(game.Offer<MathGateLimitPopupOffer>().IsOfferValid());
    // Session 5, lifetime 6 is a showing level in the table above, so the missing request comes
    // from the earlier retirement.
    game.configs.EnableMathGateLimitPopup = true;
    Prepare(game, {5, 6});
    EXPECT_EQ(game.Requests("MathGateLimitOffer"), 0);
    EXPECT_FALSE(game.Offer<MathGateLimitPopupOffer>().IsOfferValid());
}

}  // namespace
