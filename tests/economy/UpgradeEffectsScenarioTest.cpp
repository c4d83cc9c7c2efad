// Upgrades bought in the running game reach what they upgrade at once: the gun's stat percents,
// the wallet's income multiplier, and a burst in the item's colour on the character.

#include "combat/ProjectileThrowerStats.h"
#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradeVisualParticle.h"
#include "economy/UpgradesController.h"
#include "game/GameplayController.h"
#include "game/MainSceneHarness.h"
#include "runner/MainPlayerController.h"

#include <gtest/gtest.h>

namespace {

using test::MainSceneHarness;

// Fixture that drives the real game from the menu. The harness member owns the whole game, while
// the two pointers only borrow from it, so a test may use them only while the harness keeps those
// objects.
class UpgradeEffectsScenarioTest : public ::testing::Test {
protected:
    // Uses EXPECT because gtest's ASSERT macros return from the enclosing function and cannot be
    // used in a constructor. A failed build is therefore recorded but does not stop the lines that
    // follow.
    UpgradeEffectsScenarioTest() : game(test::ContentWithTestLevel(100.0f)) {
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
        upgrades = game.Game().gameplayController->upgradesController.get();
        wallet = game.Game().MainWallet();
    }

    // The squad's: the main gun's, which every gun of the row shares.
    ProjectileThrowerStats& GunStats() { return *game.Game().gameplayController->MainPlayerController()->GunStats(); }

    MainSceneHarness game;
    UpgradesController* upgrades = nullptr;
    PlayerWallet* wallet = nullptr;
};

TEST_F(UpgradeEffectsScenarioTest, TheGunCarriesTheStatUpgradesAndEveryPurchaseAtOnce) {
    ASSERT_EQ(upgrades->AllUpgradeItems.size(), 4u);
    auto power = upgrades->GetUpgradeItem<PowerUpgradeItem>();
    auto rate = upgrades->GetUpgradeItem<RateUpgradeItem>();
    // Before any purchase the gun already carries the effect of the item's current level, so the
    // link exists from the start and not only after an upgrade event.
    EXPECT_FLOAT_EQ(GunStats().Power.UpgradePercent(), power->Effect());

    // Enough for both purchases in a row. The second one fails its ASSERT if the first leaves too
    // little.
    wallet->SetCurrencyAmount(1000.0f);
    ASSERT_TRUE(upgrades->TryUpgradeItem(*power));
    ASSERT_TRUE(upgrades->TryUpgradeItem(*rate));
    EXPECT_FLOAT_EQ(GunStats().Power.UpgradePercent(), power->EffectValueForLevel(2));
    EXPECT_FLOAT_EQ(GunStats().Rate.UpgradePercent(), rate->EffectValueForLevel(2));
    // Guards the two equalities above, which would also hold if the table gave zero at level two.
    EXPECT_GT(GunStats().Power.UpgradePercent(), 0.0f);

    // The next level's character starts with them.
    game.Game().FullyFinishGameplay();
    // GunStats() looks the character up again on each call, so this reads whichever character is
    // current after the level ended and not a remembered one.
    EXPECT_FLOAT_EQ(GunStats().Power.UpgradePercent(), power->EffectValueForLevel(2));
}

TEST_F(UpgradeEffectsScenarioTest, BuyingIncomeRaisesTheMultiplierForTheNextRawIncome) {
    auto income = upgrades->GetUpgradeItem<IncomeUpgradeItem>();
    EXPECT_FLOAT_EQ(wallet->IncomeMultiplier(), income->Effect());
    // The balance is set to exactly the price, so the purchase leaves zero and the sum checked at
    // the end comes from the added income alone.
    wallet->SetCurrencyAmount(static_cast<float>(income->Price()));
    ASSERT_TRUE(upgrades->TryUpgradeItem(*income));
    EXPECT_FLOAT_EQ(wallet->IncomeMultiplier(), income->EffectValueForLevel(2));
    // The income is added after the purchase, so 10 must arrive multiplied by the level two effect
    // and not by the level one effect.
    wallet->AddCurrency(IncomeData("test", 10.0f, true));
    EXPECT_FLOAT_EQ(wallet->CurrencyAmount(), 10.0f * income->EffectValueForLevel(2));
}

TEST_F(UpgradeEffectsScenarioTest, APurchaseBurstsOnTheCharacterInTheItemsColour) {
    auto power = upgrades->GetUpgradeItem<PowerUpgradeItem>();
    wallet->SetCurrencyAmount(1000.0f);
    ASSERT_TRUE(upgrades->TryUpgradeItem(*power));
    UpgradeVisualParticle* burst = game.scene->FindObjectOfType<UpgradeVisualParticle>();
    ASSERT_NE(burst, nullptr);
    const glm::vec3 character = game.Game().gameplayController->MainPlayerController()->transform().position();
    // Compares by distance, so the burst may sit slightly off the character's origin but must stay
    // within one unit of it.
    EXPECT_LT(glm::distance(burst->transform().position(), character), 1.0f);
    ASSERT_GE(burst->particles.size(), 2u);
    EXPECT_EQ(burst->particles[0]->startColor, power->BackgroundPrimaryColor) << "the coloured sparks take the item's colour";
    EXPECT_EQ(burst->particles[1]->startColor, engine::Color::White()) << "white glints stay white";
    EXPECT_TRUE(burst->particles[0]->isPlaying());
    // Runs the game long enough for the burst to end. The pointer held above must not be used
    // after this, so the check searches the scene again.
    game.Frames(150);
    EXPECT_EQ(game.scene->FindObjectOfType<UpgradeVisualParticle>(), nullptr) << "the burst removes itself";
}

}  // namespace
