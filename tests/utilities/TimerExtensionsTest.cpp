/*
 * Attaches the same half-second timer to two components, destroys one owner after the first frame
 * and steps the scene past the due time. The surviving owner's callback must run once and the
 * other's not at all.
 */
#include "utilities/TimerExtensions.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/timer/TimerSystem.h"

#include <gtest/gtest.h>

namespace {

class Owner : public engine::Component {};

TEST(TimerExtensionsTest, AnAttachedTimerRunsAndDiesWithItsComponent) {
    engine::Time::Reset();
    engine::Scene scene;
    scene.MakeActive();
    scene.AddSystem<engine::TimerSystem>();
    auto& kept = scene.CreateGameObject("Kept").AddComponent<Owner>();
    auto& doomed = scene.CreateGameObject("Doomed").AddComponent<Owner>();
    int keptRuns = 0;
    int doomedRuns = 0;
    float lastUpdate = 0.0f;
    const engine::Timer timer = TimerExtensions::AttachTimer(kept, 0.5f, [&] { ++keptRuns; }, [&](float elapsed) { lastUpdate = elapsed; });
    TimerExtensions::AttachTimer(doomed, 0.5f, [&] { ++doomedRuns; });
    scene.Step(1.0f / 60.0f);
    scene.Destroy(doomed.gameObject());
    // 40 frames are about 0.67 seconds, so the timer has ended well before the checks.
    for (int i = 0; i < 40; ++i) scene.Step(1.0f / 60.0f);
    EXPECT_EQ(keptRuns, 1);
    EXPECT_EQ(doomedRuns, 0);
    // The last update reports the full duration, not the frame time that overshot it.
    EXPECT_FLOAT_EQ(lastUpdate, 0.5f);
    EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
