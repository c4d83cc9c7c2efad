// The authored levels, loaded strictly and played: the character runs from the start distance
// to past the end of the roads and the level reports its completion.

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonLoading.h"
#include "engine/input/ScriptedInput.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/LevelData.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerContent.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerTestScene.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using runner_test::RunnerTest;

// The parameter is the name of an authored level, so each TEST_P below runs once for every level.
class LevelContentTest : public RunnerTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Pointers to components that live in the scene, not owned here. Both stay null when the level
    // could not be made.
    struct Run {
        RunnerLevel* level = nullptr;
        MainPlayerController* player = nullptr;
    };

    // Puts a level and its player into the scene, ready to run. The level is initialised first
    // because the player is initialised with it; the player is then put into the runner stage,
    // moved to the start distance and only then made active. A missing template is reported with
    // EXPECT, since ASSERT cannot be used in a function that returns a value, so callers must
    // check `level` for null.
    Run Start(const std::string& levelName) {
        Run run;
        engine::GameObject* levelObject = runner_test::RunnerTemplates().Instantiate(levelName, scene);
        EXPECT_NE(levelObject, nullptr) << levelName;
        if (!levelObject) return run;
        run.level = levelObject->GetComponent<RunnerLevel>();
        run.level->Initialize();
        engine::GameObject* playerObject = runner_test::RunnerTemplates().Instantiate("MainPlayer", scene);
        run.player = playerObject->GetComponent<MainPlayerController>();
        run.player->Initialize(run.level);
        run.player->ChangeStageMode(GameplayStage::Runner);
        run.player->runnerFollower()->TeleportToPosition(GameConfigs().MainPlayerStartDistance, 0.0f);
        run.player->SetActiveState(true);
        return run;
    }
};

TEST_P(LevelContentTest, TheCharacterRunsFromTheStartToPastTheEnd) {
    const Run run = Start(GetParam());
    ASSERT_NE(run.level, nullptr);
    RoadManager& roads = *run.level->roadManager();
    ASSERT_GE(roads.Roads().size(), 3u);
    const float total = roads.TotalRoadLength();
    EXPECT_GT(total, 150.0f);

    // A count rather than a flag, so that a second report would show. The listener refers to this
    // local, which outlives every step taken below.
    int finished = 0;
    run.player->OnLevelFinished.Subscribe([&] { ++finished; });
    RunnerFollowerBase& follower = *run.player->runnerFollower();
    // The frames needed for the whole road at forward speed, and a fifth more. With a length of
    // 200 and a speed of 10, for example, that is 20 s, or 1200 frames, and a limit of 1440. A
    // character that gets stuck thus ends the loop instead of hanging the test.
    const int frameLimit = static_cast<int>(total / GameConfigs().MainPlayerRunnerForwardSpeed * 60.0f * 1.2f);
    float lowest = 0.0f;
    float outside = -1.0f;  // how far the body got beyond the half width of the road (negative: inside)
    for (int frame = 0; frame < frameLimit && finished == 0; ++frame) {
        Step();
        // Standing on the road all the way, curves and the narrowing ending area included.
        const glm::vec3 body = run.player->transform().position();
        // The centre of the road at the character's present distance, against which its height and
        // its sideways position are measured.
        const RoadPoint under = roads.GetRoadPoint(follower.ActiveRoadDistance(), 0.0f);
        lowest = std::min(lowest, body.y - under.Position.y);
        // Projecting on the road's right vector leaves only the sideways part, so bends and slopes
        // do not count.
        const float across = std::abs(glm::dot(body - under.Position, under.Right));
        // On a road 4 wide, a body 1.5 from the centre gives 1.5 - 2 = -0.5, still inside. The
        // half width is taken as at least 0.5, which matters where the road narrows to almost
        // nothing.
        outside = std::max(outside, across - std::max(under.RoadWidth * 0.5f, 0.5f));
    }
    EXPECT_EQ(finished, 1) << GetParam();
    EXPECT_GE(follower.ActiveRoadDistance(), total);
    // Finishing also switches the player off, which is why the extra steps below must change
    // nothing.
    EXPECT_FALSE(run.player->IsActive());
    // Allows the body to dip up to 0.2 below the road's centre line height.
    EXPECT_GT(lowest, -0.2f) << GetParam();
    EXPECT_LT(outside, 0.0f) << GetParam();

    // Past the end nothing more happens.
    Step(30);
    EXPECT_EQ(finished, 1);
}

TEST_P(LevelContentTest, ADragSteersTheCharacterWithinTheRoad) {
    const Run run = Start(GetParam());
    ASSERT_NE(run.level, nullptr);
    // The headless screen: no density reported.
    engine::Input::SetScreen(540, 960, 0.0f);
    engine::ScriptedInput script;
    // The first drag goes 200 pixels to the right. The second goes 670 to the left and ends
    // outside the screen, asking for more than the road allows, so that the limit at the edge is
    // put to the test.
    script.PressAt(5, {270, 300}).DragTo(6, {470, 300}, 20).ReleaseAt(40).PressAt(60, {270, 300})
        .DragTo(61, {-400, 300}, 30).ReleaseAt(120);
    RunnerFollowerBase& follower = *run.player->runnerFollower();
    float rightmost = 0.0f;
    float leftmost = 0.0f;
    for (int frame = 0; frame <= script.LastFrame() + 30; ++frame) {
        // The order matters: the frame is opened, the script adds its input to it, and the scene
        // then steps with that input.
        engine::Input::BeginFrame();
        script.Apply(frame);
        scene.Step(runner_test::FrameSeconds);
        rightmost = std::max(rightmost, follower.ActiveRoadOffset());
        leftmost = std::min(leftmost, follower.ActiveRoadOffset());
    }
    EXPECT_GT(rightmost, 0.3f);
    EXPECT_LT(leftmost, -0.5f);
    const RoadPoint centre = run.level->roadManager()->GetRoadPoint(follower.ActiveRoadDistance(), 0.0f);
    // Never with its body over an edge.
    EXPECT_GE(leftmost, -1.0f + follower.controllerWidth / centre.RoadWidth - 1e-5f);
}

// A designed level uses the road's shapes: a bend, a long straight to read what comes, and a
// stretch that widens or narrows.
TEST_P(LevelContentTest, TheRoadHasACurveALongStraightAndAWidthChange) {
    const Run run = Start(GetParam());
    ASSERT_NE(run.level, nullptr);
    bool curve = false;
    bool longStraight = false;
    bool widthChange = false;
    // The three findings gather over the whole level, so they may come from different pieces.
    for (const engine::Ref<RoadBase>& ref : run.level->roadManager()->Roads()) {
        const auto* piece = dynamic_cast<const GenericSplineRoad*>(ref.get());
        // Pieces that are not spline roads, that have another role, or that have fewer than two
        // points do not count. The last rule also means that front() and back() below are two
        // separate points.
        if (!piece || piece->Role() != RoadBase::RoadRole::Ordinary || piece->points.size() < 2) continue;
        const auto& points = piece->points;
        // Straight means that every control point has x at exactly 0; one point off the axis makes
        // the piece a curve.
        const bool straight = std::all_of(points.begin(), points.end(), [](const RoadControlPoint& p) { return p.position.x == 0.0f; });
        curve |= !straight;
        // The length is taken along z between the first and last points, which is the true length
        // on the ground for a straight piece.
        longStraight |= straight && points.back().position.z - points.front().position.z >= 40.0f;
        // Each width is compared with the first one, so a stretch that widens and narrows again is
        // found too.
        widthChange |= std::any_of(points.begin(), points.end(),
                                   [&](const RoadControlPoint& p) { return p.width != points.front().width; });
    }
    EXPECT_TRUE(curve) << GetParam();
    EXPECT_TRUE(longStraight) << GetParam();
    EXPECT_TRUE(widthChange) << GetParam();
}

// Makes one instance for each authored level and uses the level's name as the name of the case, so
// a failure tells which level it was.
INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelContentTest, ::testing::ValuesIn(runner_test::AuthoredLevelNames()),
                         ::test::NamedBy<std::string>([](const std::string& c) { return c; }));

TEST(LevelListTest, EveryListedLevelIsAuthored) {
    const auto levels =
        engine::LoadJsonFile<std::vector<LevelData>>(runner_test::ContentFolder() / "configs" / "levels.json");
    const std::vector<std::string> authored = runner_test::AuthoredLevelNames();
    ASSERT_GE(levels.size(), 3u);
    // Each entry must name a level found among the authored ones and also a template that the
    // library has loaded under that name.
    for (const LevelData& level : levels) {
        EXPECT_TRUE(std::find(authored.begin(), authored.end(), level.LevelTemplate) != authored.end())
            << level.LevelTemplate;
        EXPECT_TRUE(runner_test::RunnerTemplates().Contains(level.LevelTemplate));
    }
}

// Spoils one place of a good level at a time and expects loading to fail with an error that names
// the file and the exact spot. The cases cover text where a number belongs, numbers that are not
// acceptable, and fields taken away.
TEST(LevelStrictnessTest, AFaultNamesTheFileAndTheJsonPath) {
    struct Case {
        std::string pointer;  // where level_01 is spoiled
        nlohmann::json value;
        // Takes the field away instead of writing `value`, which is then not used.
        bool remove;
        std::string reported;
    };
    // Shared by the cases that spoil a single control point of a road.
    const std::string firstPoint = "/children/0/children/0/components/0/fields/points/0";
    const Case cases[] = {
        {firstPoint + "/width", "wide", false, firstPoint + "/width"},
        {firstPoint + "/width", 0.1, false, firstPoint + "/width"},
        {firstPoint + "/position", nullptr, true, firstPoint + "/position"},
        {firstPoint + "/height", 2, false, firstPoint + "/height"},
        {"/components/0/fields/roadManager", nullptr, true, "/components/0/fields/roadManager"},
        {"/children/1/children/0/components/0/fields/roadOffset", 2, false,
         "/children/1/children/0/components/0/fields/roadOffset"},
        {"/children/0/children/0/components/0/fields/points", nullptr, true,
         "/children/0/children/0/components/0/fields/points"},
    };
    engine::TypeRegistry registry;
    // The types must be registered before the library below reads any template.
    GameContent::RegisterAllTypes(registry);
    const nlohmann::json authored = engine::JsonFile::Read(runner_test::ContentFolder() / "levels" / "level_01.json");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("runner_strict_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        // A fresh copy for each case, so that a file never holds more than one fault.
        nlohmann::json spoiled = authored;
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.remove) {
            // A member can be erased only through its parent. For a pointer ending in
            // points/0/position, the parent is points/0 and the key is "position".
            spoiled[pointer.parent_pointer()].erase(pointer.back());
        } else {
            // Writing through a pointer replaces a member that is there and adds one that is not.
            spoiled[pointer] = c.value;
        }
        // Emptied each time, so that the library finds nothing in it but this case's file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "spoiled.json") << spoiled.dump(2);
        engine::TemplateLibrary library(registry);
        try {
            // The real templates are loaded along with the spoiled level. This call must throw;
            // going on to the next line is the failure.
            library.LoadFolders({runner_test::ContentFolder() / "templates", folder});
            ADD_FAILURE() << c.pointer << " loaded";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            // File name and path are searched for as one piece, so a message with the right path
            // but another file would not pass.
            EXPECT_NE(message.find("spoiled.json: " + c.reported), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
