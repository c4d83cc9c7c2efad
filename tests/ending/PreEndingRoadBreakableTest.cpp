/*
 * Tests the blocks on the road before the ending and the money they release, along with the
 * separate money pile. Blocks come from the game's own templates, while bullets, the runner and
 * the wallet are made by hand. Most tests call the hit and trigger handlers directly, so no
 * physics step is needed; the last one casts real rays at the block's box. Payments are checked
 * through the recorded wallet changes.
 */
#include "EndingTestScene.h"

#include "combat/Health.h"
#include "combat/Projectile.h"
#include "economy/PlayerWallet.h"
#include "ending/MoneyPileHandler.h"
#include "ending/PreEndingRoadCollectable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/WorldText.h"
#include "game/GameManager.h"
#include "runner/MainPlayerController.h"
#include "utilities/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ending_test::EndingTest;

class PreEndingRoadBreakableTest : public EndingTest {
protected:
    // The stack is taken from the block's own reference and starts inside it. It needs its own
    // pointer because it outlives the block once that breaks.
    PreEndingRoadBreakableTest() {
        engine::GameObject* object = ending_test::Content().Templates().Instantiate("PreEndingBreakable", scene);
        block = object->GetComponent<PreEndingRoadBreakable>();
        stack = block->finishRoadCollectable.get();
    }

    // A game manager with its main wallet, and every wallet change recorded.
    PlayerWallet& Wallet() {
        auto& game = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
        // Gives the new manager a frame to start before its wallet is asked for.
        Step();
        PlayerWallet& wallet = *game.MainWallet();
        wallet.OnCurrencyChanged.Subscribe([this](PlayerWallet&, const TransactionData& t) { transactions.push_back(t); });
        return wallet;
    }

    // Stands in for whatever touches a stack. The stack tells the runner from other things by
    // layer, so a bare trigger box on the right layer is enough.
    engine::Collider& Toucher(int layer) {
        engine::GameObject& object = scene.CreateGameObject("Toucher");
        object.SetLayer(layer);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        return box;
    }

    // A flying bullet worth `value`.
    Projectile& Bullet(float value) {
        auto& bullet = scene.CreateGameObject("Bullet").AddComponent<Projectile>();
        bullet.Prepare(value, 30.0f, {0, 0, 1}, 20.0f);
        return bullet;
    }

    PreEndingRoadBreakable* block = nullptr;
    PreEndingRoadCollectable* stack = nullptr;
    std::vector<TransactionData> transactions;
};

TEST_F(PreEndingRoadBreakableTest, FiveHitsOfTwoBreakABlockOfTenAndReleaseItsStack) {
    block->Initialize(10, 30.0f);
    ASSERT_NE(stack, nullptr);
    EXPECT_FALSE(stack->IsActive());
    EXPECT_EQ(stack->transform().localScale(), glm::vec3(0.0f)) << "hidden inside until the block breaks";
    EXPECT_EQ(block->healthText->text, "10");

    std::vector<std::string> labels;
    Projectile& bullet = Bullet(2.4f);  // rounded to 2
    // The same bullet is used for each hit, as the block takes only its value: 10 falls to 8, 6, 4
    // and 2, and the fifth hit below brings it to 0.
    for (int hit = 0; hit < 4; ++hit) {
        const ProjectileHitOutcome outcome = block->TakeProjectileHit(bullet, engine::RaycastHit{});
        EXPECT_TRUE(outcome.usesUpHit);
        EXPECT_FALSE(outcome.killsAtOnce);
        labels.push_back(block->healthText->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"8", "6", "4", "2"}));
    EXPECT_TRUE(block->IsAlive());

    block->TakeProjectileHit(bullet, engine::RaycastHit{});
    EXPECT_FALSE(block->IsAlive());
    // Destruction is only marked at this point, so the block can still be read until the scene is
    // stepped.
    EXPECT_TRUE(block->gameObject().IsDestroying());
    EXPECT_TRUE(stack->IsActive());
    EXPECT_EQ(stack->transform().parent(), nullptr) << "the stack stays on the road under the block's parent";
    EXPECT_FALSE(stack->gameObject().IsDestroying());
    Step(40);
    EXPECT_NEAR(stack->transform().localScale().x, 1.0f, 1e-4f) << "the stack has grown to full size";
}

// Health stops at 0 instead of falling to -2. No frame is stepped in between, so the broken block
// still exists to be hit.
TEST_F(PreEndingRoadBreakableTest, AHitOnABrokenBlockChangesNothing) {
    block->Initialize(10, 30.0f);
    Health* health = block->GetHealth();
    health->Damage(10.0f);
    EXPECT_FALSE(block->IsAlive());
    block->TakeProjectileHit(Bullet(2.0f), engine::RaycastHit{});
    EXPECT_EQ(health->CurrentHealth(), 0.0f);
}

TEST_F(PreEndingRoadBreakableTest, TheTriggerBoxCoversTheBlockAndTheGapsBesideIt) {
    block->Initialize(10, 30.0f);
    auto* box = block->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    // The block is 1.6 wide and the added 0.3 covers the gaps beside it. With its centre at 0.8,
    // half the height, the box stands from 0 to 1.6.
    EXPECT_EQ(box->size(), glm::vec3(1.6f + 0.3f, 1.6f, 1.2f));
    EXPECT_EQ(box->center(), glm::vec3(0.0f, 0.8f, 0.0f));
    // Initialize has already made the box, so this second call must find it and add nothing.
    block->TryCreateBoxTrigger();
    EXPECT_EQ(block->gameObject().GetComponents<engine::BoxCollider>().size(), 1u) << "never a second box";
}

// The block's reward of 30 times the income multiplier of 1.5 gives the 45 expected below.
TEST_F(PreEndingRoadBreakableTest, RunningOverAReleasedStackPaysItsMoneyTimesTheIncomeMultiplierOnce) {
    PlayerWallet& wallet = Wallet();
    wallet.SetIncomeMultiplier(1.5f);
    block->Initialize(10, 30.0f);
    engine::Collider& runner = Toucher(TagsAndLayers::MainPlayerLayerIndex());

    stack->OnTriggerEnter(runner);
    EXPECT_TRUE(transactions.empty()) << "a stack inside a standing block pays nothing";

    block->GetHealth()->Damage(10.0f);
    stack->OnTriggerEnter(Toucher(TagsAndLayers::ObstacleLayerIndex()));
    EXPECT_TRUE(transactions.empty()) << "only the runner collects";

    stack->OnTriggerEnter(runner);
    // The stack is still there until the scene steps, so it can be touched again and has to refuse
    // the second payment itself.
    stack->OnTriggerEnter(runner);
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_FLOAT_EQ(transactions[0].ChangeAmount, 45.0f);
    EXPECT_EQ(transactions[0].SourceID, "breakable_reward");
    EXPECT_EQ(transactions[0].CurrencyAnimation, CurrencyAnimation::Text);
    EXPECT_TRUE(stack->gameObject().IsDestroying());
}

TEST_F(PreEndingRoadBreakableTest, AMoneyPilePaysOnlyWhenItsBurstCanBeShown) {
    PlayerWallet& wallet = Wallet();
    wallet.SetIncomeMultiplier(2.0f);
    auto& pools = scene.CreateGameObject("Pools").AddComponent<PoolManager>();
    pools.templateLibrary = &ending_test::Content().Templates();
    // Instance is the manager made by Wallet, which is why Wallet is called first.
    GameManager::Instance()->poolManager.Reset(&pools);
    engine::GameObject& runner = scene.CreateGameObject("Runner");
    auto& runnerBox = runner.AddComponent<engine::BoxCollider>();
    // The pile's runner is given the controller component and no layer, unlike the stack's runner
    // above, which has only the layer.
    runner.AddComponent<MainPlayerController>();

    engine::GameObject& pile = scene.CreateGameObject("Pile");
    auto& handler = pile.AddComponent<MoneyPileHandler>();
    handler.Initialize(15);
    handler.OnTriggerEnter(runnerBox);
    EXPECT_TRUE(transactions.empty()) << "no burst pool yet: the pile stays and pays nothing";

    // The pairs have to be filled in before Initialize, which builds the pools from them. After
    // that the same touch pays 15 x 2 = 30.
    pools.PooledObjPairs = {{"MoneyBlastParticleEffect", "MoneyBlastParticleEffect"}, {"MoneyPile", "MoneyPile"}};
    pools.Initialize();
    handler.OnTriggerEnter(runnerBox);
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_FLOAT_EQ(transactions[0].ChangeAmount, 30.0f);
    EXPECT_TRUE(transactions[0].SourceID.empty());
    EXPECT_EQ(transactions[0].CurrencyAnimation, CurrencyAnimation::None);
    EXPECT_FALSE(pile.activeSelf()) << "back in its pool";
}

}  // namespace

namespace {

TEST_F(PreEndingRoadBreakableTest, BulletsFindTheBlockAtAnyHeightOfItsFace) {
    block->Initialize(10, 30.0f);
    Step();
    // The box reaches from 0 to 1.6, so these heights run from near the ground to just under its
    // top edge.
    for (float height : {0.3f, 0.8f, 1.3f, 1.55f}) {
        // The box is 1.2 deep, so its front face is at z = -0.6, and a ray of 0.5 from -0.9 ends
        // at -0.4, just past it. Triggers must be included in the query because the box is one.
        engine::RaycastHit hit;
        // A bullet's step of one frame across the front face.
        ASSERT_TRUE(engine::Physics::Raycast({0, height, -0.9f}, {0, 0, 1}, 0.5f, hit, Projectile::HitFlags(),
                                             engine::QueryTriggerInteraction::Collide))
            << height;
        EXPECT_EQ(&Projectile::HitObjectOf(*hit.collider), &block->gameObject()) << height;
    }
}

}  // namespace
