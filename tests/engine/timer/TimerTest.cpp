/*
 * Steps a scene in fixed frames and counts timer callbacks. Register names no scene and relies on
 * the active one, so the fixture activates a scene and adds its TimerSystem before any test
 * registers a timer. The returned Timer is only a handle: it may outlive the timer, its owner or
 * the whole scene. Time is global, so it is reset before and after each test.
 */
#include "engine/timer/Timer.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/timer/TimerSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {
class Projectile : public Component {};

class TimerTest : public ::testing::Test {
protected:
    // One eighth is exact in binary, so frames add up to 0.25, 0.5 or 1.0 without rounding and a
    // timer ends on the frame expected.
    static constexpr float Frame = 0.125f;

    void SetUp() override {
        Time::Reset();
        scene.MakeActive();
        scene.AddSystem<TimerSystem>();
    }
    void TearDown() override { Time::Reset(); }

    // Steps whole frames, rounding to the nearest: 0.25 s is 2 steps and 1 s is 8. Pass multiples
    // of Frame to get the exact time.
    void Run(float seconds) {
        const long frames = std::lround(seconds / Frame);
        for (long i = 0; i < frames; ++i) scene.Step(Frame);
    }

    Scene scene;
};
}  // namespace

TEST_F(TimerTest, ReportsElapsedEveryFrameThenCompletesOnce) {
    std::vector<float> seen;
    int completes = 0;
    Timer timer = Timer::Register(0.5f, [&] { ++completes; }, [&](float elapsed) { seen.push_back(elapsed); });
    EXPECT_FLOAT_EQ(timer.Remaining(), 0.5f);
    Run(0.25f);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FLOAT_EQ(timer.Remaining(), 0.25f);
    // Two of these eight frames finish the timer; the other six must report nothing more.
    Run(1.0f);
    // The frame that reaches the end still reports it before completing.
    EXPECT_EQ(seen, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FLOAT_EQ(timer.Remaining(), 0.0f);
}

TEST_F(TimerTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    struct Case {
        bool realTime;
        float timeScale;
        float firesAfter;  // real seconds
    };
    // At scale 0.5 a frame adds 0.0625 game seconds, so one game second takes 16 frames, or 2 real
    // seconds. A real-time timer needs 8 frames whatever the scale, even at 0.
    const Case cases[] = {{false, 1.0f, 1.0f}, {false, 0.5f, 2.0f}, {true, 0.5f, 1.0f}, {true, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        int completes = 0;
        Timer::Register(1.0f, [&] { ++completes; }, {}, false, c.realTime);
        // Stops one frame short, so the next frame alone has to cause the completion.
        Run(c.firesAfter - Frame);
        EXPECT_EQ(completes, 0) << "real " << c.realTime << " scale " << c.timeScale;
        Run(Frame);
        EXPECT_EQ(completes, 1) << "real " << c.realTime << " scale " << c.timeScale;
    }
}

TEST_F(TimerTest, OwnedTimerDiesWithItsOwner) {
    GameObject& bullet = scene.CreateGameObject("Bullet");
    Ref<Projectile> owner(bullet.AddComponent<Projectile>());
    int calls = 0;
    Timer life = Timer::Register(1.0f, [&] { ++calls; }, [&](float) { ++calls; }, false, false, owner.get());
    Run(0.5f);
    // Half a second is four frames, each with one update; completion is still ahead.
    EXPECT_EQ(calls, 4);
    // Deferred: the owner is still alive during the next frame, but marked, and gets nothing.
    scene.Destroy(bullet);
    EXPECT_TRUE(owner.alive());
    EXPECT_FALSE(life.IsRunning());
    Run(1.0f);
    EXPECT_FALSE(owner.alive());
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(scene.GetSystem<TimerSystem>()->ActiveCount(), 0);
}

TEST_F(TimerTest, LoopedTimerRepeatsUntilCancelled) {
    int completes = 0;
    Timer pulse = Timer::Register(0.25f, [&] { ++completes; }, {}, true);
    Run(1.0f);
    // Each round takes two frames, so eight frames complete it four times.
    EXPECT_EQ(completes, 4);
    EXPECT_TRUE(pulse.IsRunning());
    pulse.Cancel();
    Run(1.0f);
    EXPECT_EQ(completes, 4);
    EXPECT_FALSE(pulse.IsRunning());
}

TEST_F(TimerTest, CallbacksMayCancelAndRegisterTimers) {
    int later = 0;
    int fresh = 0;
    Timer victim = Timer::Register(0.5f, [&] { ++later; });
    // Declared before it is assigned, because the callback captures it by reference and has to
    // find the handle that Register returns later.
    Timer self;
    self = Timer::Register(0.25f, [&] {
        victim.Cancel();
        self.Cancel();
        // Registers while the system is busy running callbacks. The new timer has to survive that
        // and fire once, 0.25 s later.
        Timer::Register(0.25f, [&] { ++fresh; });
    });
    Run(1.0f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(fresh, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(TimerTest, HandlesStaySafeAfterTheirTimerAndSceneAreGone) {
    Timer none;
    none.Cancel();
    EXPECT_FALSE(none.IsRunning());

    auto level = std::make_unique<Scene>();
    level->MakeActive();
    level->AddSystem<TimerSystem>();
    int calls = 0;
    Timer timer = Timer::Register(0.5f, [&] { ++calls; });
    // Destroys the timer's scene and its system. With another scene active afterwards, the old
    // handle must report a finished timer and not reach into the new one.
    level.reset();
    scene.MakeActive();
    timer.Cancel();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FLOAT_EQ(timer.Remaining(), 0.0f);

    Timer done = Timer::Register(0.125f, [] {});
    Run(0.5f);
    Timer next = Timer::Register(1.0f, [&] { ++calls; });  // likely reuses the finished slot
    // The old handle must not cancel the newer timer even if both refer to the same slot. The
    // single call counted below comes from next.
    done.Cancel();
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}
