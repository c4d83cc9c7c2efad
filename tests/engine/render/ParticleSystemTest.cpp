/*
 * Drives particle systems through whole scene steps and checks when they emit, when they finish
 * and what their particles look like. The fixture resets the global clock and random seed, Make
 * supplies a system with fixed lifetime and speed, and Run advances the scene in 60ths of a
 * second. Emitting and playing are separate states: a system stops emitting first and goes on
 * playing until its last particle dies.
 */
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Time and Random are shared by the whole process, so without this a test's outcome would
    // depend on those run before it.
    void SetUp() override {
        Time::Reset();
        Random::Seed(7);
    }
    // Equal ends in a range leave nothing to chance: every particle lives 0.5 s and starts at 2
    // units/s unless the test changes it. Tests set the remaining fields before their first step.
    ParticleSystem& Make(const char* name = "Effect") {
        ParticleSystem& p = scene.CreateGameObject(name).AddComponent<ParticleSystem>();
        p.startLifetime = {0.5f, 0.5f};
        p.startSpeed = {2.0f, 2.0f};
        return p;
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the running sum. Without it, 0.2 s could take 13
        // steps instead of 12.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) scene.Step(kStep);
    }
    Scene scene;
};

TEST_F(ParticleSystemTest, BurstEmitsThenEveryParticleDies) {
    ParticleSystem& p = Make();
    p.duration = 0.1f;
    p.bursts = {{0.0f, 12}};
    scene.Step(kStep);
    EXPECT_EQ(p.particleCount(), 12u);
    EXPECT_TRUE(p.isPlaying());
    // 13 steps have now run, about 0.217 s: past the 0.1 s cycle but short of the 0.5 s lifetime.
    // The next 24 bring it to about 0.617 s, when every particle is dead.
    Run(0.2f);
    EXPECT_FALSE(p.isEmitting()) << "the cycle is over and does not loop";
    EXPECT_TRUE(p.isPlaying()) << "its particles are still out";
    Run(0.4f);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstsEveryCycle) {
    ParticleSystem& p = Make();
    p.looping = true;
    p.duration = 0.25f;
    // Longer than the run, so no particle dies and the count is the total emitted. Cycles start at
    // 0, 0.25, 0.5 and 0.75 s, each giving 3 + 2.
    p.startLifetime = {10.0f, 10.0f};
    p.bursts = {{0.0f, 3}, {0.1f, 2}};
    // Four whole cycles, clear of the boundary where a fifth would begin.
    Run(0.9f);
    EXPECT_EQ(p.particleCount(), 4u * 5u);
    EXPECT_TRUE(p.isEmitting());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsShareEachFrame) {
    ParticleSystem& p = Make();
    p.duration = 1.0f;
    p.rateOverTime = 30.0f;
    p.startLifetime = {10.0f, 10.0f};
    Run(0.5f);
    // The rate comes to half a particle a frame, so the fraction must be carried from one frame to
    // the next; rounding each frame down would emit none.
    EXPECT_NEAR(static_cast<float>(p.particleCount()), 15.0f, 1.0f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishThenDestroysTheObject) {
    ParticleSystem& p = Make();
    p.looping = true;
    p.rateOverTime = 60.0f;
    p.stopAction = ParticleSystem::StopAction::Destroy;
    // The reference p dangles once the object is destroyed, so the end of the test asks this
    // handle instead.
    Ref<GameObject> object(p.gameObject());
    Run(0.2f);
    ASSERT_GT(p.particleCount(), 0u);
    p.Stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying()) << "its particles are still out";
    scene.Step(kStep);
    EXPECT_TRUE(object.alive());
    Run(0.6f);
    EXPECT_FALSE(object.alive());
}

TEST_F(ParticleSystemTest, ParticlesMoveFallAndTakeTheirLifetimeColour) {
    ParticleSystem& p = Make();
    // Keeps the system from emitting by itself, so Emit(1) makes the only particle.
    p.playOnAwake = false;
    p.shape = {ParticleSystem::ShapeKind::Cone, 0.0f, 0.0f};
    p.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    p.colorOverLifetime = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    p.gravityModifier = 0.2f;
    p.startSize = {0.4f, 0.4f};
    p.endSizeScale = 0.5f;
    p.Emit(1);
    ASSERT_EQ(p.particleCount(), 1u);
    p.Simulate(0.25f);
    const ParticleSystem::Particle& particle = p.particles()[0];
    // Straight up at 2 units/s from the origin, slowed by gravity.
    EXPECT_NEAR(particle.position.x, 0.0f, 1e-5f);
    // Without gravity it would be at 2 * 0.25 = 0.5.
    EXPECT_LT(particle.position.y, 0.5f);
    EXPECT_GT(particle.position.y, 0.0f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-4f) << "half way through its life";
    EXPECT_NEAR(particle.color.g, 0.5f, 1e-4f) << "the start colour is kept";
    // Half way through life the scale is half way from 1 to 0.5, and 0.4 * 0.75 = 0.3.
    EXPECT_NEAR(particle.size, 0.3f, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Each call reseeds, copies the positions out and destroys its system at once, so no earlier
    // system draws random numbers during the next call's step.
    auto positions = [this](std::uint64_t seed) {
        Random::Seed(seed);
        ParticleSystem& p = Make();
        p.shape = {ParticleSystem::ShapeKind::Sphere, 0.0f, 1.0f};
        p.startSpeed = {1.0f, 5.0f};
        p.bursts = {{0.0f, 20}};
        scene.Step(kStep);
        std::vector<glm::vec3> out;
        for (const auto& particle : p.particles()) out.push_back(particle.position);
        scene.DestroyImmediate(p.gameObject());
        return out;
    };
    EXPECT_EQ(positions(3), positions(3));
    EXPECT_NE(positions(3), positions(4));
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleCap) {
    ParticleSystem& p = Make();
    p.maxParticles = 5;
    p.bursts = {{0.0f, 50}};
    scene.Step(kStep);
    EXPECT_EQ(p.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem& root = Make("Root");
    root.playOnAwake = false;
    GameObject& child = scene.CreateGameObject("Child", &root.transform());
    ParticleSystem& inner = child.AddComponent<ParticleSystem>();
    inner.playOnAwake = false;
    // No step runs in between: Play and Stop must reach the child within the call itself.
    root.Play();
    EXPECT_TRUE(inner.isEmitting());
    root.Stop();
    EXPECT_FALSE(inner.isEmitting());
}

TEST_F(ParticleSystemTest, DisabledSystemsLeaveTheRegistryClean) {
    ParticleSystem& p = Make();
    p.bursts = {{0.0f, 4}};
    scene.Step(kStep);
    RenderRegistry& registry = RenderRegistry::Of(scene);
    ASSERT_EQ(registry.particleSystems().size(), 1u);
    // Deactivating both removes the system from the registry and drops its particles at once,
    // without waiting for a step.
    p.gameObject().SetActive(false);
    EXPECT_TRUE(registry.particleSystems().empty());
    EXPECT_EQ(p.particleCount(), 0u) << "a pooled effect comes back clean";
}

}  // namespace
