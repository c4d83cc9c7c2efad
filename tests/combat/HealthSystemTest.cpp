/*
 * Hits a HealthSystem down to zero and beyond and records its two events, one for a hit survived
 * and one for a fatal hit.
 */
#include "combat/HealthSystem.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(HealthSystemTest, CountsDownWithoutFloorAndReportsEveryFatalHit) {
    engine::Scene scene;
    HealthSystem& health = scene.CreateGameObject("Target").AddComponent<HealthSystem>();
    health.Initialize(5.0f);
    std::vector<std::pair<float, float>> decreases;
    int deaths = 0;
    health.OnHealthDecreased.Subscribe([&](float current, float damage) { decreases.emplace_back(current, damage); });
    health.OnBecomeDead.Subscribe([&] { ++deaths; });

    // 5 - 2 = 3 is reported as a decrease. The next hits leave 0 and -1, and each of them reports
    // a death instead.
    health.TakeDamage(2.0f);
    health.TakeDamage(3.0f);
    health.TakeDamage(1.0f);
    EXPECT_EQ(decreases, (std::vector<std::pair<float, float>>{{3.0f, 2.0f}}));
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(health.CurrentHealth(), -1.0f);
    EXPECT_EQ(health.MaxHealth(), 5.0f);
}

}  // namespace
