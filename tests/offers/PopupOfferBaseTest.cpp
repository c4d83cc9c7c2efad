/*
 * Drives one popup offer by hand and checks the rules that its base class keeps for it: at which
 * levels it is due, when a showing counts as missed, and what an opening and a closing leave
 * behind. A small offer class fills in the hooks and records the calls that reach it. The two rule
 * tests run tables of cases, each in its own scene, with the last claimed level put into the
 * preferences before the rule is asked. The last test follows the order of a real showing, from
 * level prepared through shown to closed, and compares hooks, relayed event, stored level and
 * analytics.
 */
#include "offers/PopupOfferBase.h"

#include "OffersTestScene.h"
#include "engine/save/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using test::OffersTestScene;

// An offer whose own operations only count what happens to it.
class CountingOffer final : public PopupOfferBase {
public:
    // Both base pointers are null because these tests call the offer directly and no controller
    // takes part.
    explicit CountingOffer(bool canBeMissed = false) : PopupOfferBase(nullptr, nullptr), _canBeMissed(canBeMissed) {}

    std::string_view Key() const override { return "CountingOffer"; }
    bool CanBeMissed() const override { return _canBeMissed; }

    // Keeps the claim flag of each close in order, so a close handled twice would show up as a
    // second element.
    std::vector<bool> closes;
    int shown = 0;

protected:
    void OnUnload() override {}
    // Fixed to false; the miss rule is tested through LevelBasedOfferMissCheck instead.
    bool CheckIfOfferMissed() override { return false; }
    void OnLevelPrepared(int, int) override {}
    void OnLevelFinished(int, int, bool) override {}
    void OnUpdate() override {}
    void OnOfferIsShown() override { ++shown; }
    void OnOfferClosed(bool isClaimed) override { closes.push_back(isClaimed); }

private:
    bool _canBeMissed;
};

// Rows are filled by position, so the order of the fields matters. The last three have defaults,
// which lets a row stop after the expected result when nothing was claimed and no exception is
// switched on.
struct LevelRuleCase {
    std::vector<int> list;
    int session;
    int lifetime;
    bool expected;
    bool canShownAtSessionStart = false;
    int lastClaimed = -1;
    bool canShowIfClaimedAtSameLevel = false;
};

TEST(PopupOfferBaseTest, LevelRuleShowsAtListedLevelsThenByTheLastStep) {
    // Past the end of a list the last step repeats: [3, 5, 9] ends with a step of 4, so 13 and 17
    // are due and 11 is not. Level 7 is refused too, since the step does not apply between listed
    // entries. For [6, 4] the step is -2, and nothing after the list is due.
    const std::vector<LevelRuleCase> cases = {
        // [2, 4]: 2, 4, 6, 8 … but never at the first level of a session unless allowed.
        {{2, 4}, 2, 2, true},
        {{2, 4}, 1, 2, false},
        {{2, 4}, 1, 2, true, true},
        {{2, 4}, 1, 4, false},
        {{2, 4}, 3, 3, false},
        {{2, 4}, 3, 4, true},
        {{2, 4}, 5, 6, true},
        {{2, 4}, 6, 7, false},
        {{2, 4}, 7, 8, true},
        {{2, 4}, 2, 1, false},
        // [3, 5, 9]: 3, 5, 9, 13, 17 …
        {{3, 5, 9}, 2, 3, true},
        {{3, 5, 9}, 2, 5, true},
        {{3, 5, 9}, 2, 7, false},
        {{3, 5, 9}, 2, 9, true},
        {{3, 5, 9}, 2, 11, false},
        {{3, 5, 9}, 2, 13, true},
        {{3, 5, 9}, 2, 17, true},
        // [7]: only at 7.
        {{7}, 2, 7, true},
        {{7}, 2, 14, false},
        // Nothing scheduled, or a list running backwards past its end.
        {{}, 2, 2, false},
        {{6, 4}, 2, 6, true},
        {{6, 4}, 2, 8, false},
        // Claimed at this very level: not again, unless the configuration allows it.
        {{2, 4}, 2, 4, false, false, 4},
        {{2, 4}, 2, 4, true, false, 4, true},
        {{2, 4}, 2, 6, true, false, 4},
    };
    for (const LevelRuleCase& c : cases) {
        OffersTestScene game;
        game.configs.OfferPopupsCanBeShownIfClaimedAtSameLevel = c.canShowIfClaimedAtSameLevel;
        CountingOffer offer;
        const std::string claimedKey = offer.LastClaimedLifetimeReadableLevelIndexPrefKey();
        // A negative value means no claim, and then the preference is left unwritten instead of
        // being set to -1.
        if (c.lastClaimed >= 0) engine::PlayerPrefs::SetInt(claimedKey, c.lastClaimed);
        SCOPED_TRACE(::testing::Message() << "list size " << c.list.size() << " session " << c.session << " lifetime "
                                          << c.lifetime << " claimed " << c.lastClaimed);
        EXPECT_EQ(offer.CheckShouldBeShownBasedOnLeveIndex(c.session, c.lifetime, c.list, c.canShownAtSessionStart),
                  c.expected);
    }
}

TEST(PopupOfferBaseTest, MissRuleLooksAtTheShowingDueLastBeforeThisLevel) {
    struct Case {
        bool canBeMissed;
        std::vector<int> list;
        int current;
        int lastClaimed;
        bool expected;
    };
    // The claim is compared with the latest showing that was due. With [2, 4] at level 5 that
    // showing is 4, so a claim at 2 is too old and the offer was missed; at level 9 the continued
    // list gives 8, which the claim at 8 covers. A showing at the current level counts already, as
    // the row for level 2 expects.
    const std::vector<Case> cases = {
        {false, {2, 4}, 5, -1, false},  // an offer that cannot be missed never is
        {true, {}, 5, -1, false},
        {true, {2, 4}, 1, -1, false},  // before the first showing
        {true, {2, 4}, 2, -1, true},
        {true, {2, 4}, 3, 2, false},   // claimed at the showing due last
        {true, {2, 4}, 5, 2, true},    // 4 went by since the claim at 2
        {true, {2, 4}, 9, 8, false},   // continued: 8 was claimed
        {true, {7}, 9, -1, false},     // one entry: no later showing bounds it
    };
    for (const Case& c : cases) {
        OffersTestScene game;
        CountingOffer offer(c.canBeMissed);
        // Writes -1 as well, the value that an offer without a claim reports.
        engine::PlayerPrefs::SetInt(offer.LastClaimedLifetimeReadableLevelIndexPrefKey(), c.lastClaimed);
        SCOPED_TRACE(::testing::Message() << "current " << c.current << " claimed " << c.lastClaimed);
        EXPECT_EQ(offer.LevelBasedOfferMissCheck(c.list, c.current), c.expected);
    }
}

TEST(PopupOfferBaseTest, ShowingAndClosingAreReportedOnceAndAClaimKeepsTheLevel) {
    OffersTestScene game;
    CountingOffer offer;
    EXPECT_EQ(offer.LastClaimedLifetimeReadableLevelIndexPrefKey(), "CountingOffer_LastClaimedLifetimeReadableLevelIndex");
    EXPECT_EQ(offer.LastClaimedLifetimeReadableLevelIndex(), -1);
    // Session level 3 and lifetime level 4 differ on purpose: the claim below must store the
    // lifetime one.
    offer.LevelPrepared(3, 4);
    std::vector<bool> relayed;
    offer.OnRequestPopupClosed.Subscribe([&](PopupOfferBase&, bool isClaimed) { relayed.push_back(isClaimed); });

    offer.OfferShown();
    offer.OfferShown();  // a second opening report while on screen
    EXPECT_TRUE(offer.IsOfferActive());
    EXPECT_EQ(offer.shown, 1);
    offer.OfferClosed(true, false);
    offer.OfferClosed(true, false);  // a second close: nothing is granted twice
    EXPECT_FALSE(offer.IsOfferActive());
    EXPECT_EQ(offer.closes, std::vector<bool>{true});
    EXPECT_EQ(relayed, std::vector<bool>{true});
    EXPECT_EQ(offer.LastClaimedLifetimeReadableLevelIndex(), 4);

    offer.LevelPrepared(4, 5);
    offer.OfferShown();
    offer.OfferClosed(false, false);
    // Closing without a claim at level 5 leaves the earlier claim at 4 in place.
    EXPECT_EQ(offer.LastClaimedLifetimeReadableLevelIndex(), 4);
    using Events = std::vector<std::pair<std::string, std::string>>;
    // Two openings give exactly four events, so the repeated shown and closed calls above must
    // report nothing.
    EXPECT_EQ(game.PopupEvents(), (Events{{"popup_shown", "PopupOffer_CountingOffer"},
                                          {"popup_accepted", "PopupOffer_CountingOffer"},
                                          {"popup_shown", "PopupOffer_CountingOffer"},
                                          {"popup_rejected", "PopupOffer_CountingOffer"}}));
    // The caller's "IsFromMissed" comes before the activity the manager adds.
    const auto texts = game.marketing.AnalyticsLines().back()["parameters"]["text"];
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts["IsFromMissed"], "False");
    // The order of the keys is checked in the raw text, because a parsed object need not keep it.
    const std::string raw = game.RawAnalyticsLines().back();
    EXPECT_LT(raw.find("IsFromMissed"), raw.find("activity_name"));
}

}  // namespace
