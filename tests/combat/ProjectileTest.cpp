#include "combat/Projectile.h"

#include "CaseName.h"
#include "CombatTestScene.h"
#include "combat/DamageInfo.h"
#include "combat/Health.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using combat_test::CombatTest;
using combat_test::Frame;

// What a bullet meets a little over three units ahead (off the frames' segment ends, which a
// ray touching a face only at its very end would share with the next ray), and what follows.
struct HitCase {
    const char* name;
    enum class Target { Enemy, RoadBlock, Blocker, ObstacleLayer, PlainHitLayer } target;
    bool piercing;
    bool survives;       // the bullet is still flying after it passed the target
    int hitsReported;    // OnProjectileHit raises
    float healthLost;    // by the target's health (value 2)
};

class ProjectileHitTableTest : public CombatTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ProjectileHitTableTest, AppliesTheFirstMatchingCase) {
    const HitCase& c = GetParam();
    Health* health = nullptr;
    switch (c.target) {
        case HitCase::Target::Enemy: health = MakeEnemy({0, 0, 3.2f}).GetHealth(); break;
        case HitCase::Target::RoadBlock: health = MakeRoadBlock({0, 1, 3.2f}, 10).GetHealth(); break;
        case HitCase::Target::Blocker: MakeBox("Blocker", {0, 1, 3.2f}, TagsAndLayers::ProjectileBlockerLayerIndex()); break;
        case HitCase::Target::ObstacleLayer: MakeBox("Wall", {0, 1, 3.2f}, TagsAndLayers::ObstacleLayerIndex()); break;
        case HitCase::Target::PlainHitLayer: MakeBox("Gate", {0, 1, 3.2f}, TagsAndLayers::MathGateLayerIndex()); break;
    }
    const float before = health ? health->CurrentHealth() : 0.0f;
    SyncPhysics();

    Projectile& projectile = Fire({0, 1, 0}, 2.0f);
    projectile.SetPierce(c.piercing);
    engine::Ref<Projectile> bullet(projectile);
    int hits = 0;
    projectile.OnProjectileHit.Subscribe([&](Projectile&, const engine::RaycastHit&) { ++hits; });
    Run(0.25f);  // eight units: through the target and beyond

    EXPECT_EQ(bullet.alive(), c.survives);
    EXPECT_EQ(hits, c.hitsReported);
    if (health) {
        EXPECT_FLOAT_EQ(before - health->CurrentHealth(), c.healthLost);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachTargetKind, ProjectileHitTableTest,
    ::testing::Values(HitCase{"EnemyWearsTheBullet", HitCase::Target::Enemy, false, false, 1, 2.0f},
                      HitCase{"PiercingPassesAnEnemy", HitCase::Target::Enemy, true, true, 1, 2.0f},
                      HitCase{"RoadBlockWearsTheBullet", HitCase::Target::RoadBlock, false, false, 1, 2.0f},
                      HitCase{"BlockerKillsEvenAPiercingBullet", HitCase::Target::Blocker, true, false, 1, 0.0f},
                      HitCase{"ObstacleLayerIsNotHit", HitCase::Target::ObstacleLayer, false, true, 0, 0.0f},
                      HitCase{"OtherHitLayerObjectIsHitWithoutEffect", HitCase::Target::PlainHitLayer, false, true, 1,
                              0.0f}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// A bullet moving 0.25 a frame meets a target's face at or around the end of a frame's segment.
// Whether the face lies exactly on a segment's end, a hair either side of it, or mid-segment,
// the target takes exactly one hit: one segment's end must not be shared with, nor lost between,
// it and the next.
struct FaceCase {
    const char* name;
    float face;  // z of the target's near face; the bullet's segments end on multiples of 0.25
    bool piercing;
};

class ProjectileFaceOnSegmentEndTest : public CombatTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ProjectileFaceOnSegmentEndTest, TheTargetIsHitExactlyOnce) {
    const FaceCase& c = GetParam();
    Health* health = MakeRoadBlock({0, 1, c.face + 0.5f}, 10).GetHealth();
    SyncPhysics();
    Projectile& projectile = Fire({0, 1, 0}, 2.0f, 0.25f / Frame);
    projectile.SetPierce(c.piercing);
    int hits = 0;
    projectile.OnProjectileHit.Subscribe([&](Projectile&, const engine::RaycastHit&) { ++hits; });
    Step(24);  // six units: through the block and beyond

    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 8.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ProjectileFaceOnSegmentEndTest,
    ::testing::Values(FaceCase{"OnASegmentEnd", 2.5f, false}, FaceCase{"OnASegmentEndPiercing", 2.5f, true},
                      FaceCase{"JustBeforeASegmentEnd", 2.5f - 2e-6f, true},
                      FaceCase{"JustAfterASegmentEnd", 2.5f + 2e-6f, true},
                      FaceCase{"WithinTheCastMarginBeforeAnEnd", 2.4995f, true},
                      FaceCase{"MidSegment", 2.6f, true}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

struct RoundingCase {
    float value;
    float damage;      // what the health takes: nearest integer, halves to even
    int recordDamage;  // what the damage record says: truncated toward zero
};

class ProjectileDamageRoundingTest : public CombatTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(ProjectileDamageRoundingTest, HealthTakesTheRoundedValueAndTheRecordTheTruncatedOne) {
    const RoundingCase& c = GetParam();
    configs.EnemyHealth = 100;
    EnemyObstacle& enemy = MakeEnemy({0, 0, 3.2f});
    SyncPhysics();
    Projectile& projectile = Fire({0, 1, 0}, c.value);
    engine::GameObject* bulletObject = &projectile.gameObject();
    engine::GameObject* attacker = nullptr;
    enemy.GetHealth()->OnHealthUpdated.Subscribe([&](float) { attacker = enemy.GetHealth()->damageInfo().Attacker(); });
    Run(0.25f);

    EXPECT_FLOAT_EQ(100.0f - enemy.GetHealth()->CurrentHealth(), c.damage);
    EXPECT_EQ(enemy.GetHealth()->damageInfo().Damage(), c.recordDamage);
    EXPECT_EQ(enemy.GetHealth()->damageInfo().Target(), &enemy.gameObject());
    EXPECT_EQ(attacker, bulletObject);
}

INSTANTIATE_TEST_SUITE_P(HalvesToEven, ProjectileDamageRoundingTest,
                         ::testing::Values(RoundingCase{2.5f, 2.0f, 2}, RoundingCase{1.5f, 2.0f, 1},
                                           RoundingCase{1.2f, 1.0f, 1}, RoundingCase{2.7f, 3.0f, 2}),
                         ::test::NamedBy<RoundingCase>([](const RoundingCase& c) { return fmt::format("{:g}", c.value); }));

class ProjectileRicochetTest : public CombatTest {};

TEST_F(ProjectileRicochetTest, AfterAHitItTurnsToTheNearestOtherTarget) {
    configs.EnemyHealth = 100;
    MakeEnemy({0, 0, 3.2f}, "First");
    EnemyObstacle& second = MakeEnemy({3, 0, 4}, "Second");
    MakeEnemy({-4, 0, 6}, "Farther");
    SyncPhysics();
    Projectile& projectile = Fire({0, 1, 0}, 1.0f);
    projectile.SetLifeSpan(3);
    EXPECT_FALSE(projectile.KillsOnHit()) << "a bullet with several hits survives ordinary kills";

    engine::Ref<Projectile> bullet(projectile);
    Step(8);  // four units: the first enemy is hit once
    ASSERT_TRUE(bullet.alive());
    EXPECT_EQ(projectile.LifeSpan(), 2);
    EXPECT_EQ(projectile.LastHitObj()->name(), "First");
    const glm::vec3 toSecond =
        glm::normalize(second.GetAimPoint()->position() - projectile.transform().position());
    EXPECT_GT(glm::dot(projectile.TravelDirection(), toSecond), 0.999f);
}

struct RetargetFailure {
    const char* name;
    bool secondTarget;
    float maxTargetDistance;
};

class ProjectileRetargetFailureTest : public CombatTest, public ::testing::WithParamInterface<RetargetFailure> {};

TEST_P(ProjectileRetargetFailureTest, DiesWhenNothingIsNearEnough) {
    const RetargetFailure& c = GetParam();
    configs.EnemyHealth = 100;
    configs.BulletRicochetMaxTargetDistance = c.maxTargetDistance;
    MakeEnemy({0, 0, 3.2f}, "First");
    if (c.secondTarget) MakeEnemy({3, 0, 5}, "Second");
    SyncPhysics();
    Projectile& projectile = Fire({0, 1, 0}, 1.0f);
    projectile.SetLifeSpan(3);
    engine::Ref<Projectile> bullet(projectile);
    Step(8);
    EXPECT_FALSE(bullet.alive());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileRetargetFailureTest,
                         ::testing::Values(RetargetFailure{"NoCandidate", false, 20.0f},
                                           RetargetFailure{"NearestBeyondTheLimit", true, 2.0f}),
                         [](const ::testing::TestParamInfo<RetargetFailure>& info) {
                             return std::string(info.param.name);
                         });

class ProjectileLifeTest : public CombatTest {};

TEST_F(ProjectileLifeTest, FadesOutAfterFlyingItsRangeAndDiesWhenGone) {
    Projectile& projectile = Fire({0, 1, 0}, 1.0f, 10.0f, 1.5f);
    engine::Ref<Projectile> bullet(projectile);
    EXPECT_FLOAT_EQ(projectile.LifeTime(), 0.15f);

    Run(0.125f);
    EXPECT_EQ(projectile.transform().localScale(), glm::vec3(1.0f)) << "still flying its range";
    Run(0.125f);
    EXPECT_LT(projectile.transform().localScale().x, 1.0f) << "shrinking";
    EXPECT_TRUE(bullet.alive());
    Run(0.5f);
    EXPECT_FALSE(bullet.alive());
}

}  // namespace
