/*
 * Fires projectiles from a gun and checks its cadence, muzzle layout, heading, projectile reuse,
 * event relays and clean-up. Some tests let frames run so that the gun fires by itself, others
 * call FireWithMuzzleAngles or FireProjectile to get shots at once. Shots are recorded through
 * OnShoot by the fixture, whose gun gets its template and fire point before Initialize and is
 * activated after it.
 */
#include "combat/ProjectileThrower.h"

#include "CaseName.h"
#include "CombatTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using combat_test::CombatTest;

class ProjectileThrowerTest : public CombatTest {
protected:
    ProjectileThrowerTest() : thrower(Object("Gun", {0, 1, 0}).AddComponent<ProjectileThrower>()) {
        thrower.projectileTemplate = "TestBullet";
        thrower.templateLibrary = &combat_test::TestTemplates();
        thrower.firePoint = {0, 0, 0.5f};
        thrower.Initialize(0.0f, 0.0f, 0.0f);
        thrower.SetActiveState(true);
        // Position, direction and time are copied at the moment of firing, because the projectile
        // moves on and may later be reused for another shot.
        thrower.OnShoot.Subscribe([this](ProjectileThrower&, Projectile& p) {
            shots.push_back({p.transform().position(), p.TravelDirection(), static_cast<float>(engine::Time::time())});
        });
    }

    struct Shot {
        glm::vec3 position;
        glm::vec3 direction;
        float time;
    };
    // Reduces the shots to one time per volley. Shots fired in the same frame carry the same clock
    // reading, so exact comparison merges them: 0.5, 0.5, 1.0 becomes 0.5, 1.0.
    std::vector<float> VolleyTimes() const {
        std::vector<float> times;
        for (const Shot& shot : shots) {
            if (times.empty() || times.back() != shot.time) times.push_back(shot.time);
        }
        return times;
    }

    ProjectileThrower& thrower;
    std::vector<Shot> shots;
};

struct CadenceCase {
    float ratePercent;  // of the [0, 1000] range mapped onto 1..2 volleys a second
    float frame;
    // Seconds expected between volleys: the rate's own interval rounded up to whole frames.
    float interval;
};

class ProjectileThrowerCadenceTest : public ProjectileThrowerTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(ProjectileThrowerCadenceTest, FiresAtMostOnceAnIntervalWithoutCarryingTimeOver) {
    const CadenceCase& c = GetParam();
    thrower.Stats()->Rate.SetBasePercent(c.ratePercent);
    Run(3.0f, c.frame);
    const std::vector<float> times = VolleyTimes();
    ASSERT_GE(times.size(), 3u);
    // Each gap has to match, not just the average. If leftover time were carried over, 0.3 s
    // frames at two volleys a second would fire at 0.6, 1.2 and 1.5, and the last gap would be
    // 0.3.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.interval, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, ProjectileThrowerCadenceTest,
                         ::testing::Values(CadenceCase{1000.0f, combat_test::Frame, 0.5f},
                                           CadenceCase{1000.0f, 0.3f, 0.6f}, CadenceCase{0.0f, 0.25f, 1.0f}),
                         ::test::NamedBy<CadenceCase>([](const CadenceCase& c) { return fmt::format("rate {:g} interval {:g}", c.ratePercent, c.interval); }));

struct MuzzleCase {
    std::vector<float> angles;
    std::vector<glm::vec3> offsets;
    // The product of both list sizes, where an empty list counts as one entry of zero.
    std::size_t projectilesPerVolley;
};

class ProjectileThrowerMuzzleTest : public ProjectileThrowerTest, public ::testing::WithParamInterface<MuzzleCase> {};

TEST_P(ProjectileThrowerMuzzleTest, FiresOneProjectilePerAngleAndOffsetAngleMajor) {
    const MuzzleCase& c = GetParam();
    thrower.SetMuzzleData(std::make_shared<const std::vector<float>>(c.angles),
                          std::make_shared<const std::vector<glm::vec3>>(c.offsets));
    thrower.FireWithMuzzleAngles();
    ASSERT_EQ(shots.size(), c.projectilesPerVolley);
    // At least one, since it divides and wraps the shot index below even when a case has no
    // offsets.
    const std::size_t offsets = std::max<std::size_t>(c.offsets.size(), 1);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The angle changes slowest. With three angles and two offsets, shot 3 has angle index 3 /
        // 2 = 1, straight ahead, and offset index 3 % 2 = 1, the right-hand one.
        const float angle = c.angles.empty() ? 0.0f : glm::radians(c.angles[i / offsets]);
        EXPECT_NEAR(shots[i].direction.x, std::sin(angle), 1e-5f) << "shot " << i;
        EXPECT_NEAR(shots[i].direction.z, std::cos(angle), 1e-5f) << "shot " << i;
        const glm::vec3 offset = c.offsets.empty() ? glm::vec3(0.0f) : c.offsets[i % offsets];
        EXPECT_EQ(shots[i].position, glm::vec3(0, 1, 0.5f) + offset) << "shot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Muzzles, ProjectileThrowerMuzzleTest,
    ::testing::Values(MuzzleCase{{}, {}, 1}, MuzzleCase{{-15, 0, 15}, {}, 3},
                      MuzzleCase{{-15, 0, 15}, {{-0.25f, 0, 0}, {0.25f, 0, 0}}, 6}, MuzzleCase{{}, {{0, 0.5f, 0}}, 1}),
                         ::test::NamedBy<MuzzleCase>([](const MuzzleCase& c) { return fmt::format("{} angles {} offsets", c.angles.size(), c.offsets.size()); }));

TEST_F(ProjectileThrowerTest, VolleysFollowTheGunsHeadingButNeverItsTilt) {
    // Turned 90 degrees to the right and pitched down 30 by the runner's lean.
    thrower.transform().SetRotation(engine::Transform::EulerToQuat({30.0f, 90.0f, 0.0f}));
    // A null offset list is accepted and gives one shot per angle, as an empty one does.
    thrower.SetMuzzleData(std::make_shared<const std::vector<float>>(std::vector<float>{-15.0f, 0.0f}), nullptr);
    thrower.FireWithMuzzleAngles();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[1].direction.x, 1.0f, 1e-5f);
    // Following the 30 degree pitch would give a y of -0.5 here.
    EXPECT_NEAR(shots[1].direction.y, 0.0f, 1e-5f) << "level, whatever the tilt";
    // 15 degrees left of a 90 degree heading is 75 degrees, so x is sin 75 = cos 15 and z is cos
    // 75 = sin 15.
    EXPECT_NEAR(shots[0].direction.x, std::cos(glm::radians(15.0f)), 1e-5f);
    EXPECT_NEAR(shots[0].direction.z, std::sin(glm::radians(15.0f)), 1e-5f) << "15 degrees left of the heading";
}

TEST_F(ProjectileThrowerTest, AReusedProjectileComesBackFullyRearmedWithOnlyItsNewSubscribers) {
    thrower.Stats()->Power.SetBasePercent(500.0f);  // damage 1.5
    Projectile* first = thrower.FireProjectile({0, 1, 0}, {0, 0, 1});
    ASSERT_NE(first, nullptr);
    int staleHits = 0;
    first->OnProjectileHit.Subscribe([&](Projectile&, const engine::RaycastHit&) { ++staleHits; });
    // Pierce, multiplier, life span and scale are all moved off their defaults, so that anything
    // the next firing fails to reset shows up below.
    first->SetPierce(true);
    first->SetDamageMultiplier(4.0f);
    first->SetLifeSpan(3);
    first->transform().SetLocalScale(glm::vec3(0.2f));
    // Killing a projectile of a living gun deactivates it and keeps it for reuse; the object is
    // not destroyed.
    first->Kill(true);
    EXPECT_FALSE(first->gameObject().activeSelf());

    Projectile* second = thrower.FireProjectile({0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(second, first) << "the last returned projectile is reused";
    EXPECT_EQ(thrower.ProjectileCount(), 1u);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(second->GetProjectileDamage(), 1.5f);
    EXPECT_EQ(second->LifeSpan(), 1);
    EXPECT_FALSE(second->IsPiercing());
    EXPECT_TRUE(second->KillsOnHit());
    // Life time is range divided by travel speed, worked out again at each firing.
    EXPECT_FLOAT_EQ(second->LifeTime(), thrower.Stats()->Range.FinalValue() / configs.ProjectileTravelSpeed);
    EXPECT_EQ(second->OnProjectileHit.SubscriberCount(), 1u) << "only the gun's relay of this firing";
    EXPECT_EQ(second->OnProjectileKilled.SubscriberCount(), 1u);
}

TEST_F(ProjectileThrowerTest, RelaysItsProjectilesHitsAndDeaths) {
    MakeBox("Blocker", {0, 1, 3.2f}, TagsAndLayers::ProjectileBlockerLayerIndex());
    // The physics world has to know the new box before the bullet's casts can meet it.
    SyncPhysics();
    int hits = 0;
    int deaths = 0;
    thrower.OnProjectileHit.Subscribe([&](ProjectileThrower&, Projectile&, const engine::RaycastHit&) { ++hits; });
    thrower.OnProjectileKilled.Subscribe([&](ProjectileThrower&, Projectile&) { ++deaths; });
    configs.ProjectileTravelSpeed = 32.0f;
    thrower.FireProjectile({0, 1, 0}, {0, 0, 1});
    Step(16);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ProjectileThrowerTest, DisablingDropsEverySubscriberOfItsEventsAndItsStats) {
    int statChanges = 0;
    thrower.Stats()->OnStatChanged.Subscribe([&](GameplayElementStat&) { ++statChanges; });
    thrower.OnPrepareToShoot.Subscribe([](ProjectileThrower&) {});
    thrower.OnProjectileHit.Subscribe([](ProjectileThrower&, Projectile&, const engine::RaycastHit&) {});
    thrower.OnProjectileKilled.Subscribe([](ProjectileThrower&, Projectile&) {});
    thrower.SetEnabled(false);

    EXPECT_EQ(thrower.OnPrepareToShoot.SubscriberCount(), 0u);
    // This also drops the fixture's own recorder, so shots fired after disabling would no longer
    // be listed.
    EXPECT_EQ(thrower.OnShoot.SubscriberCount(), 0u);
    EXPECT_EQ(thrower.OnProjectileHit.SubscriberCount(), 0u);
    EXPECT_EQ(thrower.OnProjectileKilled.SubscriberCount(), 0u);
    EXPECT_EQ(thrower.Stats()->OnStatChanged.SubscriberCount(), 0u);
    EXPECT_EQ(thrower.Stats()->Power.OnValueChanged.SubscriberCount(), 0u);
    // The stat can still be changed, but the change must not reach the earlier listener.
    thrower.Stats()->Power.SetBasePercent(10.0f);
    EXPECT_EQ(statChanges, 0);
}

TEST_F(ProjectileThrowerTest, AFlyingProjectileOutlivesItsGunSafely) {
    Projectile* projectile = thrower.FireProjectile({0, 1, 0}, {0, 0, 1});
    ASSERT_NE(projectile, nullptr);
    engine::Ref<Projectile> bullet(projectile);
    // Destroyed at once, without waiting for a frame, so the projectile is already on its own when
    // it is checked and killed.
    scene.DestroyImmediate(thrower.gameObject());
    ASSERT_TRUE(bullet.alive());
    projectile->Kill(true);  // no pool and no gun to tell: it destroys itself
    Step(1);
    EXPECT_FALSE(bullet.alive());
}

}  // namespace
