/*
 * Checks how a follower advances along the road, steers across it and lets its body catch up with
 * its road place. Input flows from pointer drags through the input component into the follower,
 * which updates its road distance and offset on each step and then moves its transform toward that
 * point. Tests either set the move input by hand or let the input component supply it. At the
 * default speed of 10 units a second, one step covers a sixth of a unit, and the expected
 * distances and frame counts are derived from that.
 */
#include "runner/RunnerFollowerBase.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "runner/RunnerFollowerInput.h"
#include "runner/RunnerFollower_Transform.h"
#include "runner/RunnerTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using runner_test::RunnerTest;
using runner_test::TestLevel;

class RunnerFollowerTest : public RunnerTest {
protected:
    // The follower is returned inactive, with its level set and its body placed on the centre
    // line. The level passed in must outlive the steps taken with the follower.
    RunnerFollower_Transform& Follower(const TestLevel& built, float distance = 0.0f) {
        auto& follower = scene.CreateGameObject("Runner").AddComponent<RunnerFollower_Transform>();
        follower.Initialize(built.level);
        follower.TeleportToPosition(distance, 0.0f);
        return follower;
    }
};

TEST_F(RunnerFollowerTest, SteeringMovesTheOffsetAndStopsAtTheEdges) {
    const TestLevel built = StraightLevel({100}, 6.0f);
    auto& follower = Follower(built, 10.0f);
    follower.controllerWidth = 1.2f;
    follower.lateralSpeed = 25.0f;
    follower.SetActiveState(true);

    // The steps build on each other, so their order matters. The body is 1.2 wide on a road 6
    // wide, so its centre may go (3 - 0.6) / 3 = 0.8 to either side. A second step of 0.41667
    // would reach 0.83334 and is cut to 0.8; zero steering keeps the offset where it is.
    const std::pair<float, float> steps[] = {{0.1f, 0.41667f}, {0.1f, 0.8f}, {0.1f, 0.8f}, {-1.0f, -0.8f}, {0.0f, -0.8f}};
    for (const auto& [input, offset] : steps) {
        follower.SetCurrentMoveInput({input, 1.0f});
        Step();
        EXPECT_NEAR(follower.ActiveRoadOffset(), offset, 1e-4f) << input;
    }
}

TEST_F(RunnerFollowerTest, DragDistanceInInchesBecomesSteeringInput) {
    // The drag in pixels is divided by the density to get inches and then by the input radius of 2
    // inches. At 200 dots per inch, 100 pixels are 0.5 inch and give 0.25, while 1000 pixels would
    // give 2.5 and are cut to 1.
    const struct {
        float dpi;
        glm::vec2 drag;
        glm::vec2 input;
    } cases[] = {
        {200.0f, {100, 0}, {0.25f, 0}},
        {200.0f, {-1000, 0}, {-1.0f, 0}},                      // capped at length 1
        {200.0f, {0, 100}, {0, 0.25f}},                        // vertical drags are dropped by the follower
        {0.0f, {100, 0}, {100.0f / RunnerFollowerInput::FallbackDpi / 2.0f, 0}},  // no density reported
        {200.0f, {0, 0}, {0, 0}},                              // a finger held still
    };
    auto& input = scene.CreateGameObject("Input").AddComponent<RunnerFollowerInput>();
    for (const auto& c : cases) {
        // One component serves all the cases, so the pointer state is cleared and the density set
        // before each new press.
        engine::Input::Reset();
        engine::Input::SetScreen(540, 960, c.dpi);
        engine::Input::BeginFrame();
        engine::Input::PointerPressed(200, 300);
        EXPECT_EQ(input.ReadDragInput(), glm::vec2(0.0f));  // the press only records
        engine::Input::BeginFrame();
        engine::Input::PointerMoved(200 + c.drag.x, 300 + c.drag.y);
        const glm::vec2 read = input.ReadDragInput();
        EXPECT_NEAR(read.x, c.input.x, 1e-5f) << c.dpi << " " << c.drag.x;
        EXPECT_NEAR(read.y, c.input.y, 1e-5f) << c.dpi << " " << c.drag.y;
        engine::Input::BeginFrame();
        engine::Input::PointerReleased(200 + c.drag.x, 300 + c.drag.y);
        // Lifting the finger ends the steering at once, even though the pointer is still far from
        // where it was pressed.
        EXPECT_EQ(input.ReadDragInput(), glm::vec2(0.0f));
    }
}

// Both components have their own active state, and both must be on for input to arrive. With no
// finger down the input is still (0, 1), because running forward does not depend on a drag.
// Switching the follower off brings its input back to zero.
TEST_F(RunnerFollowerTest, TheInputDrivesTheFollowerOnlyWhileActive) {
    const TestLevel built = StraightLevel({100});
    auto& follower = Follower(built, 10.0f);
    auto& input = follower.gameObject().AddComponent<RunnerFollowerInput>();
    input.SetRunnerFollower(&follower);
    follower.SetActiveState(true);
    Step();
    EXPECT_EQ(follower.CurrentMoveInput(), glm::vec2(0.0f));

    input.SetActiveState(true);
    Step();
    EXPECT_EQ(follower.CurrentMoveInput(), glm::vec2(0.0f, 1.0f));
    follower.SetActiveState(false);
    Step();
    EXPECT_EQ(follower.CurrentMoveInput(), glm::vec2(0.0f));
}

TEST_F(RunnerFollowerTest, ATeleportRaisesNoRoadChange) {
    const TestLevel built = StraightLevel({50, 30, 20});
    auto& follower = Follower(built, 5.0f);
    std::vector<std::pair<RoadBase*, RoadBase*>> changes;
    // Subscribed before the teleport, so an event raised by the jump itself would be recorded as
    // well as one raised by the next step.
    follower.OnActiveRoadChanged.Subscribe([&](RoadBase* previous, RoadBase* active) { changes.emplace_back(previous, active); });

    follower.TeleportToPosition(60.0f, 0.0f);
    EXPECT_EQ(follower.ActiveRoad(), built.pieces[1]);
    follower.SetActiveState(true);
    follower.SetCurrentMoveInput({0.0f, 1.0f});
    Step();
    EXPECT_TRUE(changes.empty());

    // With the step above this makes 131 steps, or about 21.8 units, taking the runner from 60 to
    // about 81.8, past the joint at 80.
    Step(130);  // 10 units a second: well onto the third piece
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, built.pieces[1]);
    EXPECT_EQ(changes[0].second, built.pieces[2]);
}

TEST_F(RunnerFollowerTest, AFastCatchUpSnapsTheBodyToItsTarget) {
    const TestLevel built = StraightLevel({100}, 6.0f);
    auto& follower = Follower(built, 10.0f);
    follower.moveTweenSpeed = 60.0f;  // × 1/60 s = 1
    follower.SetActiveState(true);
    follower.SetCurrentMoveInput({0.2f, 1.0f});
    Step();
    // The target is looked up after the step, from the distance and offset the follower has just
    // reached.
    const RoadPoint target = built.roads->GetRoadPoint(follower.ActiveRoadDistance(), follower.ActiveRoadOffset());
    EXPECT_LT(glm::length(follower.transform().position() - target.Position), 1e-4f);
    EXPECT_TRUE(follower.IsMoving());

    follower.moveTweenSpeed = 6.0f;  // a tenth of the way per frame
    follower.SetCurrentMoveInput({0.0f, 0.0f});
    const glm::vec3 before = follower.transform().position();
    // The teleport sets the road place to the centre line, and the old position is put back
    // afterwards to open a sideways gap. In the reverse order the teleport would move the body and
    // close it. One step at a tenth then leaves nine tenths of the gap.
    follower.TeleportToPosition(follower.ActiveRoadDistance(), 0.0f);
    follower.transform().SetPosition(before);
    Step();
    EXPECT_NEAR(follower.transform().position().x, before.x * 0.9f, 1e-4f);
}

TEST_F(RunnerFollowerTest, AnInactiveFollowerSlidesBackAtHalfSpeed) {
    const TestLevel built = StraightLevel({100});
    auto& follower = Follower(built, 50.0f);
    follower.SetCurrentMoveInput({0.0f, 1.0f});
    Step(60);
    EXPECT_NEAR(follower.ActiveRoadDistance(), 50.0f, 1e-4f);  // inactive and forward: still

    // Moving backward works while inactive, which is what a knock-back relies on. Half of 10 units
    // a second gives 5 units in sixty steps, from 50 to 45.
    follower.SetMoveDirection(RunnerFollowerBase::MoveDirection::Backward);
    Step(60);
    EXPECT_NEAR(follower.ActiveRoadDistance(), 45.0f, 1e-3f);

    follower.SetMoveDirection(RunnerFollowerBase::MoveDirection::Forward);
    follower.SetActiveState(true);
    Step(60);
    EXPECT_NEAR(follower.ActiveRoadDistance(), 55.0f, 1e-3f);
}

TEST_F(RunnerFollowerTest, RunningPastTheEndReportsTheEndEveryFrame) {
    const TestLevel built = StraightLevel({50, 30, 20});
    auto& follower = Follower(built, 98.95f);
    int finished = 0;
    follower.OnAllRoadFinished.Subscribe([&] { ++finished; });
    follower.SetActiveState(true);
    follower.SetCurrentMoveInput({0.0f, 1.0f});
    Step(5);
    EXPECT_EQ(finished, 0);
    Step(5);
    EXPECT_EQ(finished, 4);  // 100 is reached on the seventh frame
    EXPECT_EQ(follower.ActiveRoad(), built.pieces[2]);
}

TEST_F(RunnerFollowerTest, WithoutALevelItSaysSoAndStaysStill) {
    std::vector<std::string> errors;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) errors.emplace_back(line);
    });
    // Built by hand because the helper would also teleport the follower, which has no road here.
    auto& follower = scene.CreateGameObject("Runner").AddComponent<RunnerFollower_Transform>();
    follower.Initialize(nullptr);
    // Removed right after the call, so only errors from initialising are counted and the listener
    // does not outlive the local list it writes to.
    engine::Log::RemoveListener(token);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Runner Level reference is null!"), std::string::npos);
    EXPECT_FALSE(follower.IsInitialized());
    follower.SetActiveState(true);
    follower.SetCurrentMoveInput({1.0f, 1.0f});
    Step(10);
    EXPECT_EQ(follower.transform().position(), glm::vec3(0.0f));
}

}  // namespace
