// A small game: the game manager with its wallet and the notification creator, an enemy on the
// road and a gun firing at it, run headless until the enemy dies.

#include "CombatTestScene.h"
#include "combat/ProjectileThrower.h"
#include "engine/render/WorldText.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameManager.h"
#include "ui/FadingNotificationCreator.h"
#include "ui/FadingNotificationItemWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using combat_test::CombatTest;

// Adds a wallet kept in memory and a notification creator to the combat scene.
class EnemyRewardScenarioTest : public CombatTest {
protected:
    EnemyRewardScenarioTest() {
        // The store goes in before the game manager exists, so that the wallet made by its
        // start-up already works on this store.
        engine::PlayerPrefs::UseStore(&store);
        Object("GameManager", {0, 0, 0}).AddComponent<GameManager>();
        auto& creator = Object("Notifications", {0, 0, 0}).AddComponent<FadingNotificationCreator>();
        // The library and the item names are set first, so that Initialize finds them in place.
        creator.templateLibrary = &combat_test::TestTemplates();
        creator.fadingNotificationItems = {"TestNotification"};
        creator.Initialize();
        Step(1);  // the game manager's start-up makes the main wallet
    }
    // Runs before the store member is destroyed, so PlayerPrefs never points at a dead store, not
    // even while the base class tears the scene down.
    ~EnemyRewardScenarioTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    engine::MemoryStore store;
};

TEST_F(EnemyRewardScenarioTest, KillingAnEnemyPaysItsRewardTimesTheIncomeMultiplierOnce) {
    // Set before the enemy and the gun are built and initialised; the base fixture had left the
    // health at 10.
    configs.EnemyHealth = 5;
    configs.EnemyEliminationReward = 10;
    configs.ProjectileTravelSpeed = 32.0f;
    configs.GunMaxRangeDistance = 40.0f;
    PlayerWallet* wallet = GameManager::Instance()->MainWallet();
    ASSERT_NE(wallet, nullptr);
    wallet->SetIncomeMultiplier(1.5f);
    std::vector<float> changes;
    // Keeps each change as its own entry, so a reward paid twice would show as two entries and not
    // just as a larger balance.
    wallet->OnCurrencyChanged.Subscribe([&](PlayerWallet&, const TransactionData& t) { changes.push_back(t.ChangeAmount); });

    EnemyObstacle& enemy = MakeEnemy({0, 0, 10.2f});
    // The gun stands at height 1, level with the middle of the enemy's body, whose box is built
    // from 0 to 2 high with its near face at z 9.7. At 32 units a second a bullet moves half a
    // unit a frame.
    auto& gun = Object("Gun", {0, 1, 0}).AddComponent<ProjectileThrower>();
    gun.projectileTemplate = "TestBullet";
    gun.templateLibrary = &combat_test::TestTemplates();
    gun.Initialize(0.0f, 0.0f, 1000.0f);  // one volley a second, damage 1, full range
    gun.Stats()->Power.SetBasePercent(1000.0f);  // damage 2
    gun.SetActiveState(true);
    int hits = 0;
    gun.OnProjectileHit.Subscribe([&](ProjectileThrower&, Projectile&, const engine::RaycastHit&) { ++hits; });

    Run(6.0f);

    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(hits, 3) << "5 health takes three bullets of 2; later ones pass the fallen enemy";
    // A reward of 10 times the multiplier 1.5, in a single payment.
    EXPECT_EQ(changes, std::vector<float>{15.0f});
    EXPECT_FLOAT_EQ(wallet->CurrencyAmount(), 15.0f);
    // The fallback of -1 tells a missing entry from a saved balance.
    EXPECT_FLOAT_EQ(store.GetFloat("MainWallet", -1.0f), 15.0f) << "the balance is saved at once";

    const auto& items = FadingNotificationCreator::Instance()->Items();
    ASSERT_EQ(items.size(), 1u);
    // The cast to a reference throws if the item is of another type, so a wrong item fails the
    // test here.
    EXPECT_EQ(dynamic_cast<FadingNotificationItemWorld&>(*items[0]).text->text, "15 <sprite=0>");
}

}  // namespace
