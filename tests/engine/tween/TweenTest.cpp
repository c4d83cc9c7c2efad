/*
 * Checks what tweens write to their targets over time: loops, end values under each setting,
 * rotations, vibrations, delays, pausing and growth of the tween store. A test makes a tween,
 * steps the scene and compares the value with one worked out by hand; linear easing is set where a
 * value midway is compared. Several tests are tables whose rows pair a maker function with its
 * expected outcome. The scene's system keeps the tweens running, so a handle is held only where a
 * test has to query or steer one.
 */
#include "TweenTestScene.h"

#include "engine/core/Log.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Starts from whatever the value holds. From 0, the value equals the seconds played during the
// first loop.
Tween LinearTo1(float& value) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
}

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }
}  // namespace

using TweenTest = TweenTestScene;

TEST_F(TweenTest, LoopsFollowTheirType) {
    struct Case {
        LoopType type;
        std::vector<std::pair<float, float>> samples;  // (seconds played, value)
    };
    // Three loops of one second. At 1.25 seconds the second is a quarter through: Restart gives
    // 0.25, Yoyo runs backwards to 1 - 0.25 = 0.75, and Incremental adds the finished loop for
    // 1.25. With an odd number of loops Yoyo ends at 1, not at 0.
    const Case cases[] = {
        {LoopType::Restart, {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.75f, 0.75f}, {3.0f, 1.0f}}},
        {LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {2.75f, 0.75f}, {3.0f, 1.0f}}},
        {LoopType::Incremental, {{0.5f, 0.5f}, {1.25f, 1.25f}, {2.75f, 2.75f}, {3.0f, 3.0f}}},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        int steps = 0;
        int completes = 0;
        Tween tween = LinearTo1(value).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        float played = 0.0f;
        for (const auto& [at, expected] : c.samples) {
            // Sample times count from the start, so only the gap since the last one is played.
            // They must ascend in multiples of the frame.
            Run(at - played);
            played = at;
            EXPECT_NEAR(value, expected, 1e-5f) << "loop type " << static_cast<int>(c.type) << " at " << at;
        }
        // The final loop reports a step too, so three loops give three steps and one completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    float value = 0.0f;
    Tween tween = LinearTo1(value).SetLoops(-1);
    // Ten whole loops and a quarter of the eleventh; with the default loop type each begins again
    // from 0, which leaves 0.25.
    Run(10.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.CompletedLoops(), 10);
    tween.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, StartAndEndValuesFollowTheSettings) {
    struct Case {
        const char* name;
        Tween (*make)(Transform&);
        float seconds;
        glm::vec3 end;
    };
    // The object starts at local (1, 2, 3). Relative adds the target to that, giving (2, 2, 3);
    // From swaps the ends, so the object finishes where it was; the world origin is local (-10, 0,
    // 0) because the parent stands at x = 10.
    const Case cases[] = {
        {"relative", [](Transform& t) { return Tweens::LocalMove(t, {1, 0, 0}, 1.0f).SetRelative(); }, 1.0f, {2, 2, 3}},
        {"from", [](Transform& t) { return Tweens::LocalMove(t, {0, 0, 0}, 1.0f).From(); }, 1.0f, {1, 2, 3}},
        // 4 units at 2 units a second.
        {"speed", [](Transform& t) { return Tweens::LocalMove(t, {1, 2, 7}, 2.0f).SetSpeedBased(); }, 2.0f, {1, 2, 7}},
        {"one axis", [](Transform& t) { return Tweens::LocalMoveAxis(t, Tweens::Axis::Y, 5.0f, 1.0f); }, 1.0f, {1, 5, 3}},
        {"world", [](Transform& t) { return Tweens::Move(t, {0, 0, 0}, 1.0f); }, 1.0f, {-10, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject& parent = scene.CreateGameObject("Parent");
        parent.transform().SetLocalPosition({10, 0, 0});
        GameObject& object = scene.CreateGameObject("Mover", &parent.transform());
        object.transform().SetLocalPosition({1, 2, 3});
        Tween tween = c.make(object.transform());
        if (std::string(c.name) == "from") {
            EXPECT_EQ(object.transform().localPosition(), glm::vec3(0.0f)) << "from jumps at once";
        }
        // Stops one frame early, then plays that frame, so a tween that ends too soon fails as
        // surely as one that ends late. The speed case must still be running after 1.875 seconds.
        Run(c.seconds - Frame);
        EXPECT_TRUE(tween.IsActive()) << c.name << " ended early";
        Run(Frame);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        const glm::vec3 p = object.transform().localPosition();
        EXPECT_NEAR(glm::distance(p, c.end), 0.0f, 1e-4f) << c.name << ": " << p.x << ", " << p.y << ", " << p.z;
        scene.DestroyImmediate(parent);
    }
}

TEST_F(TweenTest, GetterSetterTweensOwnOnlyTheirPart) {
    // A canvas image fading while something else tints it; an anchored position on its way.
    Color tint(1.0f, 0.0f, 0.0f, 1.0f);
    glm::vec2 anchored(0.0f);
    Tweens::Fade([&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, glm::vec2(10.0f, -20.0f), 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    // The tween hands its setter a whole colour, so this green survives only if the tween reads
    // the current colour again instead of reusing the one it started from.
    tint.g = 1.0f;
    Run(0.5f);
    EXPECT_EQ(tint, Color(1.0f, 1.0f, 0.0f, 0.0f));
    // Compared exactly: the last frame must write the target itself, not a rounded value near it.
    EXPECT_EQ(anchored, glm::vec2(10.0f, -20.0f));
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrPastAFullTurn) {
    GameObject& spinner = scene.CreateGameObject("Spinner");
    GameObject& turner = scene.CreateGameObject("Turner");
    // An obstacle's endless spin: +360 degrees per loop, each loop going on from the last.
    Tweens::LocalRotate(spinner.transform(), {0, 360, 0}, 1.0f, Tweens::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Tweens::LocalRotate(turner.transform(), {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // 270 degrees the short way is 90 degrees backwards.
    EXPECT_TRUE(SameRotation(turner.transform().localRotation(), Transform::EulerToQuat({0, -45, 0})));
    // The total is now 2.25 seconds. The spinner has turned 2 x 360 + 90 degrees, which looks like
    // 90; the turner stopped at 1 second, and -90 is the same rotation as 270.
    Run(1.75f);
    EXPECT_TRUE(SameRotation(spinner.transform().localRotation(), Transform::EulerToQuat({0, 90, 0})));
    EXPECT_TRUE(SameRotation(turner.transform().localRotation(), Transform::EulerToQuat({0, -90, 0})));
}

TEST_F(TweenTest, PunchesAndShakesComeBackWithinReach) {
    struct Case {
        const char* name;
        Tween (*make)(Transform&);
        // The largest offset allowed on one axis, equal to the strength passed to the maker.
        float reach;
    };
    const Case cases[] = {
        {"punch position", [](Transform& t) { return Tweens::PunchPosition(t, {0, 0.5f, 0}, 0.5f, 10, 1.0f); }, 0.5f},
        {"punch scale", [](Transform& t) { return Tweens::PunchScale(t, {0, 0.075f, 0}, 0.4f, 10, 1.0f); }, 0.075f},
        {"shake position", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, {0, 0.3f, 0}, 20, 60.0f); }, 0.3f},
        {"shake scale", [](Transform& t) { return Tweens::ShakeScale(t, 0.25f, 0.025f, 150, 60.0f); }, 0.025f},
    };
    for (const Case& c : cases) {
        GameObject& object = scene.CreateGameObject("Vibrating");
        // Gives the position the same rest value as the default scale, so one subtraction of 1
        // below serves both kinds of case.
        object.transform().SetLocalPosition({1, 1, 1});
        const bool scales = std::string(c.name).find("scale") != std::string::npos;
        Tween tween = c.make(object.transform());
        float farthest = 0.0f;  // on any one axis
        while (tween.IsActive()) {
            // Finer than the usual frame, which would see the 0.25 second shake only twice and
            // could miss its peaks; this gives it 16 samples.
            scene.Step(1.0f / 64.0f);
            const glm::vec3 now = scales ? object.transform().localScale() : object.transform().localPosition();
            const glm::vec3 off = glm::abs(now - glm::vec3(1.0f));
            farthest = std::max({farthest, off.x, off.y, off.z});
        }
        // The lower bound catches a vibration that hardly happens, the upper leaves room only for
        // rounding.
        EXPECT_GT(farthest, 0.3f * c.reach) << c.name << " barely moved";
        EXPECT_LE(farthest, c.reach * 1.0001f) << c.name;
        // Exact again, since a small leftover would add up over repeated punches. Both properties
        // are checked, so a tween that disturbs the other one fails as well.
        EXPECT_EQ(object.transform().localPosition(), glm::vec3(1.0f)) << c.name;
        EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f)) << c.name;
        scene.DestroyImmediate(object);
    }
}

TEST_F(TweenTest, ShakesRepeatForTheSameSeed) {
    auto trace = [&] {
        // Seeded inside the lambda: otherwise the second run would go on drawing where the first
        // stopped and trace another path.
        Random::Seed(42);
        GameObject& object = scene.CreateGameObject("Shaken");
        Tweens::ShakePosition(object.transform(), 0.5f, 1.0f, 10, 90.0f);
        std::vector<glm::vec3> path;
        // Four frames of 0.125 cover the whole half second, so the end of the shake is compared
        // too.
        for (int i = 0; i < 4; ++i) {
            scene.Step(Frame);
            path.push_back(object.transform().localPosition());
        }
        scene.DestroyImmediate(object);
        return path;
    };
    EXPECT_EQ(trace(), trace());
}

TEST_F(TweenTest, DelayedCallsRunOnGameOrRealTime) {
    int onGameTime = 0;
    int onRealTime = 0;
    float fade = 0.0f;
    Tweens::DelayedCall(1.0f, [&] { ++onGameTime; });
    // The last argument puts this call on real time, as SetUpdate(true) does for the fade.
    Tweens::DelayedCall(1.0f, [&] { ++onRealTime; }, true);
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { fade = v; }).SetUpdate(true).SetEase(Ease::Linear);
    // An advert pauses the game clock.
    Time::SetTimeScale(0.0f);
    // Frames still arrive while game time stands still. Real time reaches 0.875, one frame too
    // early for the call, and then 1.375.
    Run(0.875f);
    EXPECT_EQ(onRealTime, 0);
    Run(0.5f);
    EXPECT_EQ(onGameTime, 0);
    EXPECT_EQ(onRealTime, 1);
    EXPECT_FLOAT_EQ(fade, 1.0f);
    Time::SetTimeScale(0.5f);
    // At half speed this adds 0.9375 seconds of game time, just short of the call; the next frame
    // adds 0.0625 and reaches 1.
    Run(1.875f);
    EXPECT_EQ(onGameTime, 0);
    Run(0.125f);
    EXPECT_EQ(onGameTime, 1);
}

TEST_F(TweenTest, PausedTweenWaitsAndRestartsFromTheStart) {
    // A projectile's fade-out: built once, paused, kept after completing, restarted per shot.
    GameObject& bullet = scene.CreateGameObject("Bullet");
    int completes = 0;
    Tween vanish = Tweens::Scale(bullet.transform(), 0.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completes;
    });
    // Paused before its first frame, so the second played next must leave the scale alone.
    vanish.Pause();
    Run(1.0f);
    EXPECT_EQ(bullet.transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(vanish.IsPlaying());
    vanish.Restart();
    Run(0.5f);
    EXPECT_FLOAT_EQ(bullet.transform().localScale().x, 0.5f);
    vanish.Pause();
    Run(0.5f);
    EXPECT_FLOAT_EQ(bullet.transform().localScale().x, 0.5f);
    // The argument silences OnComplete while the value still jumps to its end.
    vanish.Complete(false);  // the bullet went back to its pool: end now, quietly
    EXPECT_EQ(bullet.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(completes, 0);
    // Without auto-kill a finished tween is active and complete at once, which is what lets
    // Restart work below.
    EXPECT_TRUE(vanish.IsActive());
    EXPECT_TRUE(vanish.IsComplete());
    EXPECT_FALSE(vanish.IsPlaying());
    bullet.transform().SetLocalScale(glm::vec3(1.0f));
    vanish.Restart();
    Run(0.25f);
    EXPECT_FLOAT_EQ(bullet.transform().localScale().x, 0.75f);
    Run(0.75f);
    // Only the last run is counted, as the quiet end before it left the counter at 0.
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(vanish.Elapsed(), 1.0f);
}

TEST_F(TweenTest, GrowingPastTheCapacityWarnsOnce) {
    int warnings = 0;
    // Depends on the word "capacity" staying in the warning's text.
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning && line.find("capacity") != std::string_view::npos) ++warnings;
    });
    Tweens::SetCapacity(4, 1);  // never shrinks: the default room stays
    int fired = 0;
    for (int i = 0; i < 260; ++i) Tweens::DelayedCall(0.5f, [&] { ++fired; });
    // The listener captures a local, so it has to be removed before this function returns.
    Log::RemoveListener(token);
    Run(0.5f);
    // Calls made before and after the store grew all fire, so growing loses none.
    EXPECT_EQ(fired, 260);
    EXPECT_EQ(warnings, 1);
}
