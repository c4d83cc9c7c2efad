/*
 * Checks that pooled objects are made from templates, handed out, returned and reused, by hand or
 * after a delay. The fixture fills a PoolManager with two tags and initializes it, and the tests
 * follow single objects by pointer through activation and release. Stepping the scene drives the
 * timers behind delayed returns. The template library is shared by the tests of a process, while
 * scene and pools are new for each.
 */
#include "utilities/PoolManager.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/timer/TimerSystem.h"
#include "utilities/PoolTagPair.h"
#include "utilities/PooledObj.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Loads the templates once per process, on first use. The registry is declared before the library
// because the loading lambda registers PooledObj in it and builds the library on it; as a static
// it also outlives the library.
const engine::TemplateLibrary& EffectTemplates() {
    static engine::TypeRegistry registry;
    static engine::TemplateLibrary library = [] {
        registry.Register<PooledObj, engine::Component>("PooledObj");
        // One folder per process (ctest runs a program's tests side by side), gone once loaded.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("volleyrun_test_pool_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Each temporary stream closes at the end of its statement, so both files are complete
        // before the folder is loaded. Burst has a position of its own so that a test can tell it
        // from Pile.
        std::ofstream(folder / "Burst.json") << R"({"position": [1, 2, 3], "components": [{"type": "PooledObj"}]})";
        std::ofstream(folder / "Pile.json") << R"({"components": [{"type": "PooledObj"}]})";
        engine::TemplateLibrary loaded(registry);
        loaded.LoadFolder(folder);
        std::filesystem::remove_all(folder);
        return loaded;
    }();
    return library;
}

class PoolManagerTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so summing frames brings no rounding error:
    // Run(0.75f) is exactly 6 steps.
    static constexpr float Frame = 0.125f;

    PoolManagerTest() : pools(scene.CreateGameObject("Pools").AddComponent<PoolManager>()) {
        engine::Time::Reset();
        scene.MakeActive();
        scene.AddSystem<engine::TimerSystem>();
        pools.templateLibrary = &EffectTemplates();
        // Tags and library have to be in place before Initialize. BleedingParticleTag is left out
        // so that it can stand for a key without a pool.
        pools.PooledObjPairs = {{PoolTagPair::ExplosionParticleTag, "Burst"}, {PoolTagPair::MoneyPileTag, "Pile"}};
        pools.Initialize();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += Frame) scene.Step(Frame);
    }

    // Must stay declared before pools, which is bound to a component of this scene in the
    // initializer list.
    engine::Scene scene;
    PoolManager& pools;
};

TEST_F(PoolManagerTest, ReusesTheLastReturnedObjectActivatedAgain) {
    engine::GameObject* first = pools.TryGetObjFromPool(PoolTagPair::MoneyPileTag);
    engine::GameObject* second = pools.TryGetObjFromPool(PoolTagPair::MoneyPileTag);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());

    pools.ReleaseToPool(PoolTagPair::MoneyPileTag, *second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pools.GetPool(PoolTagPair::MoneyPileTag)->CountInactive(), 1u);
    // The first object is returned last, so it must be the next one handed out; a queue would give
    // the second instead.
    pools.ReleaseToPool(PoolTagPair::MoneyPileTag, *first);

    EXPECT_EQ(pools.TryGetObjFromPool(PoolTagPair::MoneyPileTag), first) << "last in, first out";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pools.TryGetObjFromPool(PoolTagPair::MoneyPileTag), second);
    EXPECT_EQ(pools.GetPool(PoolTagPair::MoneyPileTag)->CountAll(), 2u) << "nothing new was made";
}

TEST_F(PoolManagerTest, AnObjectIsMadeAtItsTemplatesPoseAndAKeyListedTwiceKeepsItsFirstEntry) {
    auto& doubled = scene.CreateGameObject("Doubled").AddComponent<PoolManager>();
    doubled.templateLibrary = &EffectTemplates();
    // The same key names two templates. The object's position of (1, 2, 3) shows that Burst, the
    // earlier entry, was used and that Pile did not replace it.
    doubled.PooledObjPairs = {{PoolTagPair::ExplosionParticleTag, "Burst"}, {PoolTagPair::ExplosionParticleTag, "Pile"}};
    doubled.Initialize();
    engine::GameObject* burst = doubled.TryGetObjFromPool(PoolTagPair::ExplosionParticleTag);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), glm::vec3(1, 2, 3)) << "made from Burst, at its own pose";
    ASSERT_NE(doubled.TryGetPooledObj(PoolTagPair::ExplosionParticleTag), nullptr);
    EXPECT_EQ(doubled.TryGetPooledObj(PoolTagPair::ExplosionParticleTag)->Template, "Burst");
}

TEST_F(PoolManagerTest, AKeyWithoutAPoolGivesNothingAndReleasesNothing) {
    EXPECT_EQ(pools.TryGetObjFromPool(PoolTagPair::BleedingParticleTag), nullptr);
    EXPECT_EQ(pools.TryGetObjFromPoolWithTimer(PoolTagPair::BleedingParticleTag, 1.0f), nullptr);
    EXPECT_EQ(pools.TryGetPooledObj(PoolTagPair::BleedingParticleTag), nullptr);
    engine::GameObject& stranger = scene.CreateGameObject("Stranger");
    // Releasing under an unknown key must leave the object untouched; it stays active instead of
    // being switched off with no pool to hold it.
    pools.ReleaseToPool(PoolTagPair::BleedingParticleTag, stranger);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(PoolManagerTest, ATimedObjectGoesBackByItselfUnlessItWasDestroyedMeanwhile) {
    engine::GameObject* kept = pools.TryGetObjFromPoolWithTimer(PoolTagPair::MoneyPileTag, 1.0f);
    engine::GameObject* doomed = pools.TryGetObjFromPoolWithTimer(PoolTagPair::MoneyPileTag, 1.0f);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(doomed, nullptr);
    engine::GameObject& parent = scene.CreateGameObject("Enemy");
    // The doomed object is hung below a parent that is then destroyed, so it dies with it while
    // its return timer is still running.
    doomed->transform().SetParent(&parent.transform());
    scene.Destroy(parent);

    // After 0.75 s the delay of 1 s is still open, and at 1.25 s it has passed for both objects.
    // The timer of the destroyed one must add nothing to the pool, or a later request could hand
    // out a dead object.
    Run(0.75f);
    EXPECT_TRUE(kept->activeSelf());
    Run(0.5f);
    EXPECT_FALSE(kept->activeSelf());
    const PoolManager::Pool& pool = *pools.GetPool(PoolTagPair::MoneyPileTag);
    EXPECT_EQ(pool.CountInactive(), 1u) << "only the living object came back";
    EXPECT_EQ(pools.TryGetObjFromPool(PoolTagPair::MoneyPileTag), kept);
}

}  // namespace
