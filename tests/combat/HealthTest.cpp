/*
 * Damages a Health and compares the events it raises with the hits it took, then checks the
 * DamageInfo record that can come with a hit. Health stops at zero, dies once and ignores later
 * hits, so the record of the killing blow stays. DamageInfo compares by attacker, target and
 * damage, and notices when an object it names is destroyed.
 */
#include "combat/Health.h"

#include "combat/DamageInfo.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The subscriptions hold this object's address, so a Recorder must not be copied or moved, nor be
// gone while its Health still takes damage.
struct Recorder {
    explicit Recorder(Health& health) {
        health.OnHealthUpdated.Subscribe([this](float current) { updates.push_back(current); });
        health.OnDie.Subscribe([this] { ++deaths; });
    }
    std::vector<float> updates;
    int deaths = 0;
};

TEST(HealthTest, ReportsEveryHitAndDiesOnceAtZero) {
    struct Case {
        const char* name;
        float maxHealth;
        std::vector<float> hits;
        std::vector<float> updates;
    };
    // From 10, hits of 4 leave 6 and 2, then 0 rather than -2; the fourth hit finds it dead and
    // reports nothing.
    const Case cases[] = {
        {"three hits then one too many", 10.0f, {4.0f, 4.0f, 4.0f, 4.0f}, {6.0f, 2.0f, 0.0f}},
        {"overkill stops at zero", 3.0f, {100.0f, 1.0f}, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Health health(c.maxHealth);
        Recorder recorder(health);
        for (float hit : c.hits) health.Damage(hit);
        EXPECT_EQ(recorder.updates, c.updates);
        EXPECT_EQ(recorder.deaths, 1);
        EXPECT_FALSE(health.IsAlive());
        EXPECT_EQ(health.CurrentHealth(), 0.0f);
    }
}

// A damage of -2 takes 5 to 7, above the starting maximum. A hit of 0 changes nothing but is still
// reported, hence the second 7.
TEST(HealthTest, NegativeDamageHealsPastTheMaximumAndZeroDamageStillReports) {
    Health health(5.0f);
    Recorder recorder(health);
    health.Damage(-2.0f);
    health.Damage(0.0f);
    EXPECT_EQ(recorder.updates, (std::vector<float>{7.0f, 7.0f}));
    EXPECT_TRUE(health.IsAlive());
    EXPECT_EQ(recorder.deaths, 0);
}

TEST(HealthTest, KeepsTheRecordOfTheKillingBlow) {
    engine::Scene scene;
    engine::GameObject& bullet = scene.CreateGameObject("Bullet");
    engine::GameObject& enemy = scene.CreateGameObject("Enemy");
    Health health(3.0f);
    const DamageInfo killing(&bullet, &enemy, 2);
    // Leaves 1, so the next hit is the one that kills.
    health.Damage(2.0f);
    health.Damage(3.0f, killing);
    health.Damage(1.0f, DamageInfo(&enemy, &enemy, 1));  // ignored: already dead
    EXPECT_EQ(health.damageInfo(), killing);
}

// The hit still counts after Dispose; just the reports are gone.
TEST(HealthTest, DisposeDropsAllSubscribers) {
    Health health(1.0f);
    Recorder recorder(health);
    health.Dispose();
    health.Damage(1.0f);
    EXPECT_TRUE(recorder.updates.empty());
    EXPECT_EQ(recorder.deaths, 0);
    EXPECT_FALSE(health.IsAlive());
}

TEST(DamageInfoTest, ComparesAndPrintsAllThreeFields) {
    engine::Scene scene;
    engine::GameObject& bullet = scene.CreateGameObject("Bullet");
    engine::GameObject& enemy = scene.CreateGameObject("Enemy");
    const DamageInfo info(&bullet, &enemy, 2);

    EXPECT_EQ(info, DamageInfo(&bullet, &enemy, 2));
    // Equal records must hash alike, or a lookup in an unordered container would miss them.
    EXPECT_EQ(std::hash<DamageInfo>{}(info), std::hash<DamageInfo>{}(DamageInfo(&bullet, &enemy, 2)));
    EXPECT_FALSE(info == DamageInfo(&enemy, &bullet, 2));
    EXPECT_FALSE(info == DamageInfo(&bullet, &enemy, 3));
    EXPECT_EQ(DamageInfo(), DamageInfo(nullptr, nullptr, 0));

    EXPECT_EQ(info.ToString(), "DAMAGE_INFO ==> Attacker : Bullet, Target : Enemy, Damage : 2");
    // A missing object prints as an empty name.
    EXPECT_EQ(DamageInfo().ToString(), "DAMAGE_INFO ==> Attacker : , Target : , Damage : 0");
}

TEST(DamageInfoTest, ADestroyedAttackerReadsAsGone) {
    engine::Scene scene;
    engine::GameObject& bullet = scene.CreateGameObject("Bullet");
    engine::GameObject& enemy = scene.CreateGameObject("Enemy");
    const DamageInfo info(&bullet, &enemy, 2);
    scene.DestroyImmediate(bullet);
    // Asking for a destroyed object gives null and not a dangling pointer, so callers have to
    // check; the target is unaffected.
    EXPECT_EQ(info.Attacker(), nullptr);
    EXPECT_EQ(info.Target(), &enemy);
}

}  // namespace
