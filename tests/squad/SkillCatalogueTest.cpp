// What every skill class does through its hooks: on the squad while active, on each fired
// projectile, on each hit, and on the row of guns. Hits are handed to the hooks as the skill
// manager hands them: the projectile and the physics hit.

#include "SquadTestScene.h"

#include "combat/ContinuesEffector.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "ending/MoneyPileHandler.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "squad/skills/ContinuousDamageSkill.h"
#include "squad/skills/CriticalBulletSkill.h"
#include "squad/skills/MoneyBulletSkill.h"
#include "squad/skills/MultiMuzzleAngleSkill.h"
#include "squad/skills/SplitBulletSkill.h"
#include "utilities/PoolTagPair.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using squad_test::SquadTest;

// The fixture builds pools, a player and a skill manager, and the tests then exercise skills in
// two ways. Skills that alter bullets or stats are given to the manager, and the squad fires or
// its stats are read. Skills that react to hits get a hand-made physics hit passed straight to
// their hook, so the test decides when and whom a bullet strikes. Effects that last are checked by
// running the scene for a set time between hits and measurements.
class SkillCatalogueTest : public SquadTest {
protected:
    SkillCatalogueTest() : pools(MakePools()), player(MakePlayer()), skills(MakeSkillManager(player)) {}

    // The first bullet the squad fires with the skill active (none given for null).
    Projectile& FiredWith(const char* key) {
        if (key) skills.GiveSkill(Skill(key));
        Projectile* fired = nullptr;
        const engine::EventToken watching = Squad(player).OnShoot.Subscribe([&](ProjectileThrower&, Projectile& p) {
            // Later bullets of the same volley or frame are ignored, so the caller gets the first
            // one.
            if (!fired) fired = &p;
        });
        player.SetActiveState(true);
        for (int frame = 0; frame < 64 && !fired; ++frame) Step();
        player.SetActiveState(false);
        // The callback refers to a local of this function, so it has to be removed before
        // returning.
        Squad(player).OnShoot.Unsubscribe(watching);
        if (!fired) ADD_FAILURE() << "no bullet fired with " << (key ? key : "no skill");
        return *fired;
    }
    // A hit of `projectile` on the body of `target`, as the physics reports it.
    static engine::RaycastHit HitOn(engine::GameObject& body) {
        engine::RaycastHit hit;
        hit.collider = body.GetComponent<engine::Collider>();
        hit.gameObject = &body;
        hit.point = body.transform().position();
        // The other fields keep their defaults, so a hook tested through this helper sees no real
        // normal or distance.
        return hit;
    }
    float HealthOf(IAimable& target) const { return target.GetHealth()->CurrentHealth(); }

    // Members are initialised in this order whatever the constructor's list says, and the skill
    // manager is made from the player, so the player must stay above it.
    PoolManager& pools;
    MainPlayerController& player;
    SkillManager& skills;
};

TEST_F(SkillCatalogueTest, ProjectileSkillsChangeEveryFiredBullet) {
    configs.BulletCriticalSkillFactor = 100.0f;  // every bullet critical
    struct Case {
        const char* key;
        std::function<void(Projectile&, float plainValue)> check;
    };
    const std::vector<Case> cases = {
        {"bulletSizeSkill", [](Projectile& p, float) { EXPECT_EQ(p.transform().localScale(), glm::vec3(2.0f)); }},
        {"piercingBulletSkill", [](Projectile& p, float) { EXPECT_TRUE(p.IsPiercing()); }},
        {"ricochetBulletSkill",
         [](Projectile& p, float) {
             EXPECT_EQ(p.LifeSpan(), 3);
             EXPECT_FALSE(p.KillsOnHit());
         }},
        {"criticalBulletSkill", [](Projectile& p, float plain) { EXPECT_FLOAT_EQ(p.GetProjectileDamage(), plain * 2.0f); }},
    };
    // The plain value is read before any skill is active and serves as the base for the critical
    // bullet's doubling and for the last check.
    const float plain = Squad(player).Stats()->Power.FinalValue();
    for (const Case& c : cases) {
        // The cases share one manager, so the previous skill is switched off first; otherwise its
        // effect would still be on the next bullet.
        skills.DeactivateActiveSkills();
        Projectile& fired = FiredWith(c.key);
        SCOPED_TRACE(c.key);
        c.check(fired, plain);
    }
    skills.DeactivateActiveSkills();
    // A bullet fired after all skills are off must carry none of their changes, which shows that
    // the effects do not outlive the skills.
    Projectile& plainBullet = FiredWith(nullptr);
    EXPECT_FALSE(plainBullet.IsPiercing());
    EXPECT_EQ(plainBullet.transform().localScale(), glm::vec3(1.0f)) << "fired again at full size, not doubled twice";
    EXPECT_FLOAT_EQ(plainBullet.GetProjectileDamage(), plain);
}

TEST_F(SkillCatalogueTest, StatSkillsAddTheirPercentWhileActive) {
    struct Case {
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        const char* key;
        GameplayElementStat& (*stat)(ProjectileThrowerStats&);
    };
    const Case cases[] = {
        {"damageSkill", [](ProjectileThrowerStats& s) -> GameplayElementStat& { return s.Power; }},
        {"fireRateSkill", [](ProjectileThrowerStats& s) -> GameplayElementStat& { return s.Rate; }},
        {"rangeSkill", [](ProjectileThrowerStats& s) -> GameplayElementStat& { return s.Range; }},
    };
    ProjectileThrowerStats& stats = *Squad(player).Stats();
    for (const Case& c : cases) {
        GameplayElementStat& stat = c.stat(stats);
        // The base is measured anew for each stat. The skill must raise it by exactly 2 and leave
        // no remainder when switched off.
        const float before = stat.FinalPercent();
        skills.GiveSkill(Skill(c.key));
        EXPECT_FLOAT_EQ(stat.FinalPercent(), before + 2.0f) << c.key;
        EXPECT_FLOAT_EQ(stat.SkillEffectorValue(), 2.0f) << c.key;
        skills.DeactivateActiveSkills();
        EXPECT_FLOAT_EQ(stat.FinalPercent(), before) << c.key;
    }
}

TEST_F(SkillCatalogueTest, TheMuzzleFanSpreadsItsDirectionsEvenlyOverTheArc) {
    struct Case {
        int count;
        float arc;
        std::vector<float> angles;
    };
    // The step is the arc divided by count - 1: five directions over 40 degrees stand 40 / 4 = 10
    // apart, from -20 to 20. A single direction gives an empty list, which avoids the division by
    // zero.
    for (const Case& c : {Case{2, 20, {-10, 10}}, Case{3, 20, {-10, 0, 10}}, Case{5, 40, {-20, -10, 0, 10, 20}},
                          Case{1, 20, {}}}) {
        // The leftover value shows that the list is replaced and not appended to, even when the
        // result is empty.
        std::vector<float> angles{99.0f};
        MultiMuzzleAngleSkill::FanAngles(c.count, c.arc, angles);
        EXPECT_EQ(angles, c.angles) << c.count;
    }
}

TEST_F(SkillCatalogueTest, TheMoneyAndSplitSkillsLeaveTheRowAndTheBulletsAlone) {
    MoneyBulletSkill money;
    SplitBulletSkill split;
    int guns = 1;
    std::vector<float> angles;
    std::vector<glm::vec3> offsets;
    money.MainGunPrepare(guns, angles, offsets);
    split.MainGunPrepare(guns, angles, offsets);
    EXPECT_EQ(guns, 1);
    EXPECT_TRUE(angles.empty());
    EXPECT_TRUE(offsets.empty());
    EXPECT_EQ(MoneyBulletSkill::PileReward(), 3) << "EnemyEliminationReward 10 at a drop rate of 30";
}

TEST_F(SkillCatalogueTest, BurningBulletsSetATargetOnFireOnceAtATime) {
    EnemyObstacle& enemy = MakeEnemy({0, 0, 30});
    engine::GameObject& body = *enemy.movingObject;
    SkillBase& fire = Skill("fireBulletSkill");
    Projectile& bullet = Fire({50, 1, 0}, 1.0f);  // off the road: it hits nothing itself
    const float full = HealthOf(enemy);
    fire.ProjectileHit(bullet, HitOn(body));
    // The second hit falls halfway to the first tick. Were it to restart the burn, no tick would
    // have come by 0.55 s; were it to add a burn, the total loss would be 18 instead of 9.
    Run(0.25f);
    fire.ProjectileHit(bullet, HitOn(body));  // a second burning bullet within the burn
    ASSERT_TRUE(enemy.GetContinuesEffect()->IsBurning());
    // The child is looked up with a null check so that missing flames fail the assertion below
    // instead of crashing the test.
    engine::GameObject* flames = enemy.GetAimPoint()->GetChild(0) ? &enemy.GetAimPoint()->GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(flames, nullptr) << "the flames hang on the aim point";
    EXPECT_TRUE(flames->GetComponent<engine::ParticleSystem>()->isPlaying());
    Run(0.3f);
    EXPECT_FLOAT_EQ(HealthOf(enemy), full - 3.0f) << "the first tick at 0.5 s";
    // This reaches 1.55 s after the first hit, just past the third tick at 1.5 s: three ticks of 3
    // make 9.
    Run(1.0f);
    EXPECT_FLOAT_EQ(HealthOf(enemy), full - 9.0f) << "one burn of 9 however many bullets";
    EXPECT_FALSE(enemy.GetContinuesEffect()->IsBurning());
    EXPECT_EQ(static_cast<ContinuousDamageSkill&>(fire).RunningEffectCount(), 0);
}

TEST_F(SkillCatalogueTest, ABleedingTargetDestroyedMidwayTakesNoMoreTicks) {
    configs.EnemyHealth = 100;
    EnemyObstacle& kept = MakeEnemy({-2, 0, 30}, "Kept");
    EnemyObstacle& doomed = MakeEnemy({2, 0, 30}, "Doomed");
    SkillBase& bleed = Skill("bleedBulletSkill");
    Projectile& bullet = Fire({50, 1, 0}, 1.0f);  // off the road: it hits nothing itself
    bleed.ProjectileHit(bullet, HitOn(*kept.movingObject));
    bleed.ProjectileHit(bullet, HitOn(*doomed.movingObject));
    EXPECT_TRUE(kept.GetContinuesEffect()->IsBleeding());
    Run(0.55f);
    EXPECT_FLOAT_EQ(HealthOf(kept), 97.0f);
    // The target goes after its first tick, with two still to come. Its effect must neither touch
    // the destroyed enemy nor stay in the count of running effects.
    scene.Destroy(doomed.gameObject());
    // The total is now 1.65 s, past the last tick, so the remaining enemy has lost 3 * 3 = 9 from
    // 100.
    Run(1.1f);
    EXPECT_FLOAT_EQ(HealthOf(kept), 91.0f);
    EXPECT_FALSE(kept.GetContinuesEffect()->IsBleeding());
    EXPECT_EQ(static_cast<ContinuousDamageSkill&>(bleed).RunningEffectCount(), 0) << "both completed";
}

TEST_F(SkillCatalogueTest, AnExplosionHitsAtMostSixOthersAndNeverTheStruckTarget) {
    configs.EnemyHealth = 100;
    std::vector<EnemyObstacle*> around;
    // The eight stand in two rows of four, 0.7 apart in x and 1 apart in z; i / 4 is an integer
    // division and gives row 0 or 1. Without the struck one, seven are near, so the limit of six
    // leaves one unharmed.
    for (int i = 0; i < 8; ++i) around.push_back(&MakeEnemy({static_cast<float>(i % 4) * 0.7f - 1.0f, 0, 30.0f + (i / 4)}));
    EnemyObstacle& far = MakeEnemy({0, 0, 60}, "Far");
    SyncPhysics();
    Projectile& bullet = Fire({0, 1, 30.2f}, 4.0f);
    Skill("explosionSkill").ProjectileHit(bullet, HitOn(*around[0]->movingObject));
    int damaged = 0;
    // The comparison counts as 1 or 0 in the sum.
    for (EnemyObstacle* enemy : around) damaged += HealthOf(*enemy) < 100.0f;
    EXPECT_EQ(HealthOf(*around[0]), 100.0f) << "the bullet's own target takes no blast";
    EXPECT_EQ(damaged, 6);
    for (EnemyObstacle* enemy : around) {
        if (HealthOf(*enemy) < 100.0f) {
            EXPECT_FLOAT_EQ(HealthOf(*enemy), 98.0f) << "half the bullet's damage";
        }
    }
    EXPECT_EQ(HealthOf(far), 100.0f);
    EXPECT_EQ(pools.GetPool(PoolTagPair::ExplosionParticleTag)->CountActive(), 1u);
    auto total = [&] {
        float sum = 0.0f;
        for (EnemyObstacle* enemy : around) sum += HealthOf(*enemy);
        return sum;
    };
    const float beforeSecond = total();
    Skill("explosionSkill").ProjectileHit(bullet, HitOn(*around[1]->movingObject));
    // Each blasted enemy loses 2, so a drop of 10 asks for at least five more hits, one fewer than
    // the limit.
    EXPECT_LE(total(), beforeSecond - 10.0f) << "a second hit at once blasts too";
    EXPECT_EQ(pools.GetPool(PoolTagPair::ExplosionParticleTag)->CountActive(), 1u) << "but shows no second burst";
    Run(5.1f);
    EXPECT_EQ(pools.GetPool(PoolTagPair::ExplosionParticleTag)->CountActive(), 0u) << "the burst goes back after 5 s";
}

TEST_F(SkillCatalogueTest, MoneyBulletsDropAPileWhereATargetDied) {
    configs.EnemyHealth = 2;
    EnemyObstacle& enemy = MakeEnemy({1, 0, 30});
    // This skill is made here instead of being looked up by key, so the test initialises it
    // itself.
    MoneyBulletSkill money;
    money.Initialize();
    Projectile& bullet = Fire({50, 1, 0}, 1.0f);  // off the road: it hits nothing itself
    // The hook does not deal the bullet's damage, so the enemy is still alive with its 2 health.
    // The same hit gives a pile only after the Damage call below.
    money.ProjectileHit(bullet, HitOn(*enemy.movingObject));
    EXPECT_EQ(pools.GetPool(PoolTagPair::MoneyPileTag)->CountAll(), 0u) << "alive: nothing";
    enemy.GetHealth()->Damage(2.0f);
    money.ProjectileHit(bullet, HitOn(*enemy.movingObject));
    const auto piles = scene.FindObjectsOfType<MoneyPileHandler>();
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(piles[0]->RewardAmount, 3);
    EXPECT_EQ(piles[0]->transform().position(), enemy.transform().position());
}

TEST_F(SkillCatalogueTest, ACriticalBulletShowsItsNumberOnEveryHitAndKeepsItsValue) {
    configs.BulletCriticalSkillFactor = 100.0f;
    auto& critical = static_cast<CriticalBulletSkill&>(Skill("criticalBulletSkill"));
    // The bullet has to be really fired with the skill active, because the skill decides on and
    // remembers critical bullets as they are fired.
    Projectile& bullet = FiredWith("criticalBulletSkill");
    const float value = bullet.GetProjectileDamage();
    EXPECT_TRUE(critical.HitCritical());
    EXPECT_TRUE(critical.IsCritical(bullet));
    // The longer life span lets the bullet outlast the hit on the next line, as a ricocheting one
    // does.
    bullet.SetLifeSpan(3);
    bullet.TakeDamage();
    EXPECT_FLOAT_EQ(bullet.GetProjectileDamage(), value) << "a ricochet keeps the doubled value";
    bullet.Kill(true);
    EXPECT_FALSE(critical.IsCritical(bullet)) << "forgotten once it ends";
}

}  // namespace
