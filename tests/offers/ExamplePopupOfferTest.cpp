/*
 * Drives a popup offer through level preparations and checks when it asks to be shown and what
 * closing it does to the main gun. Each scenario builds a fresh scene, prepares levels through the
 * controller and reads the offer keys the scene recorded. Claims and refusals are played by
 * calling OfferShown and then OfferClosed on the offer itself, so no panel is needed.
 */
#include "offers/ExamplePopupOffer.h"

#include "OffersTestScene.h"
#include "game/LevelManager.h"
#include "squad/GunDataCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::OffersTestScene;

// Lifetime levels count from 1 and the linear index from 0, so lifetime 4 is stored as index 3.
void Prepare(OffersTestScene& game, int session, int lifetime) {
    LevelManager::SetLinearLevelIndex(lifetime - 1);
    game.controller->LevelPrepared(session, lifetime);
}

// Searches every request since the scene was built, so an earlier showing keeps this true after
// later preparations.
bool PowerOfferRequested(const OffersTestScene& game) {
    return std::find(game.requested.begin(), game.requested.end(), "PowerIncreasePopupOffer") != game.requested.end();
}

TEST(ExamplePopupOfferTest, ShowRuleOverLevelsAndGunLevels) {
    struct Case {
        int session, lifetime;
        int gunLevels;  // the number of levels the main gun has
        int gunLevel;   // the level it stands at
        bool shown;
    };
    // The shown rows share an even lifetime level, a session level of at least 2 and a gun level
    // with a successor: level 3 of 5 passes because 4 < 5, level 4 does not. Level 7 of 3 covers a
    // saved level past the end.
    const std::vector<Case> cases = {
        {2, 2, 3, 0, true},  {1, 2, 3, 0, false}, {2, 3, 3, 0, false}, {3, 4, 3, 1, true},
        {3, 4, 3, 2, false}, {5, 6, 3, 1, true},  {5, 6, 2, 1, false}, {2, 2, 1, 0, false},
        {2, 2, 0, 0, false}, {7, 8, 5, 3, true},  {7, 8, 5, 4, false}, {2, 2, 3, 7, false},
    };
    for (const Case& c : cases) {
        OffersTestScene game({}, {}, c.gunLevels);
        // Written after the scene has initialised the guns, so the rows hold only if the saved
        // level is read later. Writing 0 too keeps one row's level out of the next.
        engine::PlayerPrefs::SetInt(game.guns->mainGunDataCollection.SavePrefKey(), c.gunLevel);
        Prepare(game, c.session, c.lifetime);
        EXPECT_EQ(PowerOfferRequested(game), c.shown)
            << "lifetime " << c.lifetime << ", gun level " << c.gunLevel << " of " << c.gunLevels;
    }
}

TEST(ExamplePopupOfferTest, ComparesTheCurrentLevelWithTheNextAndAClaimUpgradesOnce) {
    OffersTestScene game;
    auto& offer = game.Offer<ExamplePopupOffer>();
    std::vector<int> upgrades;
    game.guns->OnGunCollectionUpgraded.Subscribe([&](GunDataCollection&, int level) { upgrades.push_back(level); });
    Prepare(game, 2, 2);
    ASSERT_TRUE(PowerOfferRequested(game));
    EXPECT_EQ(offer.CurrentGunData().levelIndex, 0);
    EXPECT_EQ(offer.OfferredGunData().levelIndex, 1);
    EXPECT_FLOAT_EQ(offer.CurrentGunData().power, 0.0f);
    EXPECT_FLOAT_EQ(offer.OfferredGunData().power, 80.0f);
    EXPECT_FLOAT_EQ(offer.OfferredGunData().powerDamage, 1.8f);

    offer.OfferShown();
    offer.OfferClosed(true, false);
    // A second close without a new showing must not upgrade again, hence the single 1 in the list.
    offer.OfferClosed(true, false);
    EXPECT_EQ(upgrades, std::vector<int>{1});
    EXPECT_EQ(game.guns->mainGunDataCollection.UpgradeLevelIndex(), 1);

    // Declined at the next showing: the gun stays where it is.
    Prepare(game, 3, 4);
    EXPECT_EQ(offer.CurrentGunData().levelIndex, 1);
    offer.OfferShown();
    offer.OfferClosed(false, false);
    EXPECT_EQ(upgrades.size(), 1u);
}

TEST(ExamplePopupOfferTest, SwitchedOffItRetiresForTheRun) {
    GameConfigs configs;
    configs.EnableExamplePopup = false;
    OffersTestScene game(configs);
    Prepare(game, 2, 2);
    // The scene owns its own copy of the configuration, so the switch has to be flipped there;
    // changing the local one would have no effect.
    game.configs.EnableExamplePopup = true;
    Prepare(game, 3, 4);
    EXPECT_FALSE(PowerOfferRequested(game));
    EXPECT_FALSE(game.Offer<ExamplePopupOffer>().IsOfferValid());
}

TEST(ExamplePopupOfferTest, WithoutGunCollectionsItNeverShows) {
    OffersTestScene game;
    game.gameplay->gunDataCollectionManager.Reset();
    // The scene's constructor already initialised the controller with guns present, so it is
    // initialised again after the reference is emptied.
    game.controller->Initialize(*game.gameplay);
    Prepare(game, 2, 2);
    EXPECT_FALSE(PowerOfferRequested(game));
}

}  // namespace
