#include "runner/RunnerLevel.h"

#include "runner/MiniGameBase.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevelObjectTransform.h"
#include "runner/RunnerLevelUtilities.h"
#include "runner/RunnerTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using runner_test::RunnerTest;
using runner_test::TestLevel;

// A manager that remembers what its level did to it.
class RecordingManager : public RunnerLevelManagerBase {
public:
    // Holds the hook calls in the order they came, so a test can check both their sequence and
    // that none is repeated.
    std::vector<std::string> calls;

protected:
    void OnInitialize() override { calls.push_back("init"); }
    void OnActiveStateChanged(bool isActive) override { calls.push_back(isActive ? "on" : "off"); }
    void OnLevelRefresh(RunnerLevel& /*level*/) override { calls.push_back("refresh"); }
};
// Being a RecordingManager as well, it can be offered under the base type, which the lookup tests
// use to see whether an existing entry is replaced.
class OtherManager : public RecordingManager {};

class TestMiniGame : public MiniGameBase {
public:
    void Initialize() override { ++initializeCount; }
    int initializeCount = 0;
};

// An ending area stand-in that finishes when told.
class TestEndingRoad : public GenericSplineRoad {
public:
    RoadRole Role() const override { return RoadRole::Ending; }
    // Keeps the callback without calling it, so the ending stays unfinished until a test invokes
    // pending itself.
    void StartEndingAnimation(std::function<void()> onFinish) override { pending = std::move(onFinish); }
    std::function<void()> pending;
};

class RunnerLevelTest : public RunnerTest {
protected:
    // Puts the manager on a direct child of the level, which is where the level looks for them.
    // The scene owns the component behind the returned reference.
    template <typename T>
    T& AddManager(TestLevel& built, const std::string& name) {
        return scene.CreateGameObject(name, &built.level->transform()).AddComponent<T>();
    }
};

TEST_F(RunnerLevelTest, TheRoadManagerComesFirstAndOnlyOnce) {
    TestLevel built = EmptyLevel();
    auto& first = AddManager<RecordingManager>(built, "Obstacles");
    // A manager below a child is not one of the level's.
    scene.CreateGameObject("Deep", &first.transform()).AddComponent<OtherManager>();
    built.level->Initialize();

    const std::vector<RunnerLevelManagerBase*> managers = built.level->GetManagers();
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_EQ(managers[0], built.roads);
    EXPECT_EQ(managers[1], &first);
    EXPECT_EQ(first.calls, std::vector<std::string>{"init"});
    EXPECT_EQ(first.GetRunnerLevel(), built.level);
    EXPECT_TRUE(first.IsInitialized());
    EXPECT_TRUE(built.level->IsInitialized());
}

TEST_F(RunnerLevelTest, ManagerLookupIsCachedAndMissesAreSearchedAgain) {
    TestLevel built = EmptyLevel();
    auto& recording = AddManager<RecordingManager>(built, "Recording");
    built.level->Initialize();

    RecordingManager* cached = nullptr;
    // Nothing has asked for this type yet, and initialising the level does not fill the table for
    // it. The GetManager call that follows finds the manager and stores it.
    EXPECT_FALSE(built.level->TryGetManagerFromCachedTable(cached));
    EXPECT_EQ(built.level->GetManager<RecordingManager>(), &recording);
    EXPECT_TRUE(built.level->TryGetManagerFromCachedTable(cached));
    EXPECT_EQ(cached, &recording);
    EXPECT_EQ(built.level->GetManager<RecordingManager>(), &recording);
    EXPECT_EQ(built.level->GetManager<RoadManager>(), built.roads);

    // A failed search is not remembered as null. The manager added next, after the level was
    // initialised, is therefore found by the same call.
    EXPECT_EQ(built.level->GetManager<OtherManager>(), nullptr);
    auto& other = AddManager<OtherManager>(built, "Other");
    EXPECT_EQ(built.level->GetManager<OtherManager>(), &other);

    // The first entry for a type is kept.
    built.level->AddManagerToCachedTable<RecordingManager>(&other);
    EXPECT_EQ(built.level->GetManager<RecordingManager>(), &recording);
}

TEST_F(RunnerLevelTest, MiniGamesOwnTheRoadBetweenThePreviousOneAndTheirOwn) {
    TestLevel built = EmptyLevel();
    // The pieces cover 0 to 100, 100 to 140, 140 to 300 and 300 to 330. The mini games sit on the
    // second and fourth, so they own 0 to 100 and 140 to 300.
    for (float length : {100.0f, 40.0f, 160.0f, 30.0f}) AddPiece(built, {{{0, 0, 0}, 6}, {{0, 0, length}, 6}});
    auto& first = built.pieces[1]->gameObject().AddComponent<TestMiniGame>();
    first.SetRoad(built.pieces[1]);
    auto& second = built.pieces[3]->gameObject().AddComponent<TestMiniGame>();
    second.SetRoad(built.pieces[3]);
    built.level->Initialize();

    ASSERT_EQ(built.level->AllMiniGames().size(), 2u);
    EXPECT_EQ(first.initializeCount, 1);
    EXPECT_NEAR(first.AffectedStartDistance(), 0.0f, 1e-3f);
    EXPECT_NEAR(first.AffectedEndDistance(), 100.0f, 1e-3f);
    EXPECT_NEAR(second.AffectedStartDistance(), 140.0f, 1e-3f);
    EXPECT_NEAR(second.AffectedEndDistance(), 300.0f, 1e-3f);
    EXPECT_NEAR(second.GameAreaEndDistance(), 330.0f, 1e-3f);

    // Both ends of an owned stretch count as inside it, as 100 and 140 show. Distances 120 and 310
    // lie on the mini games' own pieces, which belong to neither.
    const struct {
        float distance;
        MiniGameBase* owner;
    } cases[] = {{0, &first}, {100, &first}, {120, nullptr}, {140, &second}, {300, &second}, {310, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(built.level->GetMiniGameFromDistance(c.distance), c.owner) << c.distance;
}

TEST_F(RunnerLevelTest, TheEndingSequenceWaitsForTheEndingArea) {
    bool done = false;
    TestLevel plain = StraightLevel({20});
    // With no ending area there is nothing to wait for, so the callback has already run when the
    // call returns.
    plain.level->PlayEndingSequence([&] { done = true; });
    EXPECT_TRUE(done);

    TestLevel withEnding = EmptyLevel();
    AddPiece(withEnding, {{{0, 0, 0}, 6}, {{0, 0, 20}, 6}});
    engine::GameObject& areaObject = scene.CreateGameObject("Ending", &withEnding.roads->transform());
    auto area = std::make_unique<TestEndingRoad>();
    // The points are filled in before the component is handed over, because area gives up
    // ownership in the next statement. From then on the road is reached through the returned
    // reference.
    area->points = {{{0, 0, 0}, 6}, {{0, 0, 10}, 6}};
    auto& ending = static_cast<TestEndingRoad&>(areaObject.AddComponent(std::move(area)));
    withEnding.level->Initialize();
    // The ending road is recognised by the role it reports; nothing in the test registers it with
    // the road manager.
    EXPECT_EQ(withEnding.roads->EndingRoad(), &ending);

    done = false;
    withEnding.level->PlayEndingSequence([&] { done = true; });
    EXPECT_FALSE(done);
    // Plays the part of the animation finishing, which must pass straight through to the callback
    // given to the level.
    ending.pending();
    EXPECT_TRUE(done);
}

// Setting the same state twice notifies the managers once, so the list holds a single "on". A
// refresh is passed on without counting as a state change.
TEST_F(RunnerLevelTest, ActiveStateReachesEveryManagerOnce) {
    TestLevel built = EmptyLevel();
    auto& recording = AddManager<RecordingManager>(built, "Recording");
    built.level->Initialize();
    built.level->SetActiveState(true);
    built.level->SetActiveState(true);
    built.level->RefreshLevel();
    built.level->SetActiveState(false);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"init", "on", "refresh", "off"}));
    EXPECT_FALSE(built.roads->IsActive());
}

TEST_F(RunnerLevelTest, LevelObjectsStayWhollyOnTheRoad) {
    // The limit keeps the object's edges on the road. On a road 4 wide an object 2 wide may be
    // centred at most 2 - 1 = 1 unit from the middle, so offset 1 is placed at x = 1, while 0.3 is
    // within the limit and gives 0.3 * 2 = 0.6. The stored offset keeps its authored value; only
    // the placement is limited.
    const struct {
        float offset, width, storedOffset, placedX;
    } cases[] = {
        {1.0f, 2.0f, 1.0f, 1.0f},     // placed at offset 0.5 on a road 4 wide
        {-1.0f, 2.0f, -1.0f, -1.0f},
        {0.3f, 2.0f, 0.3f, 0.6f},
        {1.0f, 5.0f, 1.0f, 0.0f},     // wider than the road: the centre line
    };
    TestLevel built = StraightLevel({50}, 4.0f);
    for (const auto& c : cases) {
        engine::GameObject& object = scene.CreateGameObject("Gate", &built.level->transform());
        auto& placed = object.AddComponent<RunnerLevelObjectTransform>();
        placed.roadDistance = 10.0f;
        placed.roadOffset = c.offset;
        placed.objectWidth = c.width;
        placed.UpdateTransform();
        EXPECT_FLOAT_EQ(placed.roadOffset, c.storedOffset);
        EXPECT_NEAR(object.transform().position().x, c.placedX, 1e-4f) << c.offset << " " << c.width;
        EXPECT_NEAR(object.transform().position().z, 10.0f, 1e-4f);
        EXPECT_TRUE(placed.IsGivenDistanceAhead(11.0f));
        EXPECT_TRUE(placed.IsGivenDistanceBehind(9.0f));
    }
}

TEST_F(RunnerLevelTest, DestroyAllChildrenLeavesNone) {
    engine::GameObject& parent = scene.CreateGameObject("Parent");
    // Several children are needed, because a loop that removes entries while walking forward could
    // skip a sibling.
    for (int i = 0; i < 3; ++i) scene.CreateGameObject("Child", &parent.transform());
    RunnerLevelUtilities::DestroyAllChildren(parent.transform());
    // Read without a step in between, so the children must leave the parent during the call and
    // not at the end of a frame.
    EXPECT_EQ(parent.transform().ChildCount(), 0u);
}

}  // namespace
