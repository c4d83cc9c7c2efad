/*
 * Runs the debug options against a complete game built by MainSceneHarness and checks what each
 * one changes. Most tests load to the menu, drive an option by name through DebugOptionsService,
 * then read the effect back from the wallet, level manager, camera, upgrades or GameConfigs. A
 * parameterised suite covers options as table rows, while separate tests cover refused input,
 * refreshing, pausing, use before loading, teleports and the switch that enables the panel. The
 * service, the level manager and the configs are reached through static accessors, so a harness
 * must be alive before any of them is used. Effects that finish at the end of a frame need one
 * more Frame() before they are checked.
 */
#include "debug/DebugOptions.h"

#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradesController.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Time.h"
#include "engine/reflect/LogCapture.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/DebugOptionsService.h"
#include "game/GameConfigs.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "game/MainSceneHarness.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/CameraController.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MainPlayerController.h"
#include "runner/MiniGameBase.h"
#include "runner/RunnerLevel.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::DebugOptionsService;
using test::MainSceneHarness;

// Returns the whole analytics file as text, so two calls can be compared to show that nothing was
// appended between them. A file that does not exist yet reads as an empty string, which still
// compares correctly.
std::string AnalyticsLog(const MainSceneHarness& game) {
    std::ifstream in(game.saveDir / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything here is public because the table rows below are plain lambdas that take the fixture
// by reference; they are not members and could not reach protected helpers.
class DebugOptionsTest : public ::testing::Test {
public:
    // The shipped content keeps the panel from players; testers open it with --debug-options.
    DebugOptionsTest() : game(test::ContentWithTestLevel(400.0f), {}, nullptr, true) {
        // A constructor cannot hold ASSERT macros, so a failure here is recorded but the test body
        // still runs.
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
    }

    // The service is looked up on each call and dereferenced unchecked, so this is valid only
    // while a harness has one active.
    DebugOptionsService& Panel() const { return *DebugOptionsService::Active(); }
    CameraController& Camera() const { return *game.Game().gameplayController->cameraController; }
    float Balance() const { return game.Game().MainWallet()->CurrencyAmount(); }
    template <typename Item>
    Item& Upgrade() const {
        // The upgrade is picked by its type alone, so a test names the class, as in
        // Upgrade<PowerUpgradeItem>(). The result is dereferenced unchecked.
        return *game.Game().gameplayController->upgradesController->GetUpgradeItem<Item>();
    }
    float PlayerDistance() const {
        return game.Game().gameplayController->MainPlayerController()->runnerFollower()->ActiveRoadDistance();
    }

    // Owns the running game that every accessor above reads from.
    MainSceneHarness game;
    // What the game looked like before an option was used.
    float balanceBefore = 0;
    // The full log and not its length, so a rewritten entry would show up as well as an added one.
    std::string analyticsBefore;
    // Compared by address and not dereferenced, since the level may already be destroyed when a
    // check runs.
    const RunnerLevel* levelBefore = nullptr;
};

TEST_F(DebugOptionsTest, ThePanelListsEveryOptionUnderItsCategory) {
    ASSERT_NE(DebugOptions::Current(), nullptr);
    const std::vector<std::string> expected = {DebugOptions::MainControls, DebugOptions::Level,
                                               DebugOptions::MiniGame,     DebugOptions::Teleportation,
                                               DebugOptions::Upgrades,     DebugOptions::MainPlayer,
                                               DebugOptions::Camera,       DebugOptions::Cheats};
    // Only membership is checked, so the panel may hold further categories and list them in a
    // different order.
    const std::vector<std::string> categories = Panel().Categories();
    for (const std::string& category : expected) {
        EXPECT_NE(std::find(categories.begin(), categories.end(), category), categories.end()) << category;
    }
    // Keeps the order in which the service returns the options, so the comparisons below pin the
    // order of the names as well as the names themselves.
    const auto names = [&](const char* category) {
        std::vector<std::string> listed;
        for (const engine::DebugOption* option : Panel().OptionsIn(category)) listed.push_back(option->Name());
        return listed;
    };
    EXPECT_EQ(names(DebugOptions::MainControls), (std::vector<std::string>{"ResetSaveData", "HardRestart"}));
    EXPECT_EQ(names(DebugOptions::Level), (std::vector<std::string>{"JumpToLevel", "ReloadCurrentLevel"}));
    EXPECT_EQ(names(DebugOptions::MiniGame), (std::vector<std::string>{"AddXPToMiniGames_5K", "AddXPToMiniGames_500K"}));
    EXPECT_EQ(names(DebugOptions::Teleportation),
              (std::vector<std::string>{"TeleportToNextMiniGame", "TeleportToPreEnding", "TeleportToEnding"}));
    EXPECT_EQ(names(DebugOptions::Upgrades), (std::vector<std::string>{"SetPowerUpgradeLevel", "SetRateUpgradeLevel",
                                                                        "SetRangeUpgradeLevel", "SetIncomeUpgradeLevel"}));
    EXPECT_EQ(names(DebugOptions::Camera), (std::vector<std::string>{"Distance", "Height", "PanAngle", "TiltAngle",
                                                                      "PositionClampFactor", "ShakeAmount",
                                                                      "ShakeDuration"}));
    EXPECT_EQ(names(DebugOptions::Cheats), (std::vector<std::string>{"AddMoney_5K", "AddMoney_500K"}));
    const engine::DebugOption* clamp = Panel().Find("PositionClampFactor");
    // Stops the test here if the option or its range is missing, because the next two lines
    // dereference both.
    ASSERT_TRUE(clamp && clamp->Range());
    EXPECT_EQ(clamp->Range()->min, 0);
    EXPECT_EQ(clamp->Range()->max, 100);
}

// Each option, used as a tester uses it (a button or a value typed into the panel), and what it
// must have changed in the game.
struct OptionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* option;
    const char* value;  // null: a button
    // Optional set-up. An empty function, written {} in the table, is skipped.
    std::function<void(DebugOptionsTest&)> before;
    // Required in each row, because it is called without a test for emptiness and an empty
    // std::function throws.
    std::function<void(DebugOptionsTest&)> check;
};

// Inherits the booted game and its helpers, so a row's lambdas can take the plain
// DebugOptionsTest.
class DebugOptionOperationTest : public DebugOptionsTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(DebugOptionOperationTest, ChangesTheGameAsNamed) {
    const OptionCase& c = GetParam();
    // The snapshots come before the row's own set-up, so a check compares with the freshly loaded
    // game and not with what the set-up left behind.
    balanceBefore = Balance();
    analyticsBefore = AnalyticsLog(game);
    levelBefore = LevelManager::Instance()->CurrentRunnerLevelInstance();
    if (c.before) c.before(*this);
    // A null value means a button press. The text "0" is not null, so it still goes through
    // SetFromText.
    const bool done = c.value ? Panel().SetFromText(c.option, c.value) : Panel().Invoke(c.option);
    // True means the service accepted the call, not that the game changed: JumpToLevel with "0" is
    // accepted and leaves the level alone.
    EXPECT_TRUE(done);
    c.check(*this);
}

// The member pointer chooses which float of the camera to read, so one helper serves the distance,
// height, angle and shake rows.
void ExpectCamera(DebugOptionsTest& t, float CameraController::*field, float value) {
    EXPECT_FLOAT_EQ(t.Camera().*field, value);
}

// Each row gets a newly constructed fixture, so a level, upgrade or camera value set by one row is
// not carried over in the game object of the next.
INSTANTIATE_TEST_SUITE_P(
    Options, DebugOptionOperationTest,
    ::testing::Values(
        OptionCase{"AddMoney5K", "AddMoney_5K", nullptr, {},
                   [](DebugOptionsTest& t) {
                       // Measured from the snapshot, so the row does not depend on how much money
                       // the game starts with.
                       EXPECT_FLOAT_EQ(t.Balance(), t.balanceBefore + 5000.0f);
                       EXPECT_EQ(AnalyticsLog(t.game), t.analyticsBefore);  // no transaction reported
                   }},
        OptionCase{"AddMoney500K", "AddMoney_500K", nullptr, {},
                   [](DebugOptionsTest& t) {
                       EXPECT_FLOAT_EQ(t.Balance(), t.balanceBefore + 500000.0f);
                       EXPECT_EQ(AnalyticsLog(t.game), t.analyticsBefore);
                   }},
        OptionCase{"JumpToLevel12", "JumpToLevel", "12", {},
                   [](DebugOptionsTest& t) {
                       // The panel counts levels from 1 and the index from 0: typing 12 stores
                       // index 11, while the option's text and the menu label both show 12.
                       EXPECT_EQ(LevelManager::LinearLevelIndex(), 11);
                       EXPECT_EQ(t.Panel().Find("JumpToLevel")->ValueText(), "12");
                       EXPECT_EQ(t.game.Game().CurrentGameState(), GameState::Menu);
                       EXPECT_EQ(t.game.scene->FindObjectOfType<UIManager>()->levelText->text(), "Level 12");
                   }},
        OptionCase{"JumpToLevelZeroDoesNothing", "JumpToLevel", "0", {},
                   [](DebugOptionsTest& t) {
                       // Level 0 lies below the first level, so the index stays at 0 and the same
                       // level object stays loaded.
                       EXPECT_EQ(LevelManager::LinearLevelIndex(), 0);
                       EXPECT_EQ(LevelManager::Instance()->CurrentRunnerLevelInstance(), t.levelBefore);
                   }},
        OptionCase{"ReloadCurrentLevel", "ReloadCurrentLevel", nullptr,
                   [](DebugOptionsTest& t) {
                       // Play has to be under way first. From the menu, the state and start
                       // distance checked below would hold even if the option did nothing.
                       t.game.Game().StartGameplay();
                       t.game.Frames(30);
                   },
                   [](DebugOptionsTest& t) {
                       t.game.Frame();  // the old level goes at the end of the frame
                       // The old level lives until the end of the frame in which it is replaced,
                       // so the new one cannot share its address and comparing pointers is enough.
                       EXPECT_NE(LevelManager::Instance()->CurrentRunnerLevelInstance(), t.levelBefore);
                       EXPECT_EQ(LevelManager::LinearLevelIndex(), 0);
                       EXPECT_EQ(t.game.Game().CurrentGameState(), GameState::Menu);
                       EXPECT_FLOAT_EQ(t.PlayerDistance(), GameConfigs::Instance()->MainPlayerStartDistance);
                   }},
        OptionCase{"ResetSaveData", "ResetSaveData", nullptr,
                   [](DebugOptionsTest&) {
                       // Both keys are written first so that finding them absent afterwards proves
                       // they were deleted.
                       LevelManager::SetLinearLevelIndex(4);
                       engine::PlayerPrefs::SetInt("IsSoundEnabled", 0);
                   },
                   [](DebugOptionsTest&) {
                       EXPECT_FALSE(engine::PlayerPrefs::HasKey("LinearLevelIndex"));
                       EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsSoundEnabled"));
                       // With the key gone, the index falls back to the first level instead of the
                       // 4 stored above.
                       EXPECT_EQ(LevelManager::LinearLevelIndex(), 0);
                   }},
        OptionCase{"PowerUpgradeTo3", "SetPowerUpgradeLevel", "3", {},
                   [](DebugOptionsTest& t) {
                       // Readable levels count from 1, so the number typed, the item's level and
                       // the option's text agree without an offset.
                       EXPECT_EQ(t.Upgrade<PowerUpgradeItem>().ReadableLevelIndex(), 3);
                       EXPECT_EQ(t.Panel().Find("SetPowerUpgradeLevel")->ValueText(), "3");
                   }},
        OptionCase{"IncomeUpgradeTo5", "SetIncomeUpgradeLevel", "5", {},
                   [](DebugOptionsTest& t) { EXPECT_EQ(t.Upgrade<IncomeUpgradeItem>().ReadableLevelIndex(), 5); }},
        OptionCase{"UpgradeLevelZeroIsOneWhileThePanelIsOpen", "SetRateUpgradeLevel", "0",
                   [](DebugOptionsTest& t) {
                       // Two upgrades raise the level from 1 to 3, so the drop to 1 asked for with
                       // "0" is a visible change.
                       t.Upgrade<RateUpgradeItem>().ApplyUpgradeOneLevel();
                       t.Upgrade<RateUpgradeItem>().ApplyUpgradeOneLevel();
                       // Lowering a level works only while the panel is open, as the next row
                       // shows, so it must be shown before the option is used.
                       t.Panel().Show();
                   },
                   [](DebugOptionsTest& t) { EXPECT_EQ(t.Upgrade<RateUpgradeItem>().ReadableLevelIndex(), 1); }},
        OptionCase{"NoDowngradeWhileThePanelIsClosed", "SetRateUpgradeLevel", "1",
                   [](DebugOptionsTest& t) { t.Upgrade<RateUpgradeItem>().ApplyUpgradeOneLevel(); },
                   [](DebugOptionsTest& t) { EXPECT_EQ(t.Upgrade<RateUpgradeItem>().ReadableLevelIndex(), 2); }},
        OptionCase{"UpgradeLevelStopsAtItsCeiling", "SetPowerUpgradeLevel", "5000", {},
                   [](DebugOptionsTest& t) {
                       // The 5000 typed in is cut down to the ceiling, not refused.
                       EXPECT_EQ(t.Upgrade<PowerUpgradeItem>().ReadableLevelIndex(), DebugOptions::MaxDebugUpgradeLevel);
                   }},
        OptionCase{"RunnerForwardSpeed", "MainPlayerRunnerForwardSpeed", "12.5", {},
                   [](DebugOptionsTest&) { EXPECT_FLOAT_EQ(GameConfigs::Instance()->MainPlayerRunnerForwardSpeed, 12.5f); }},
        OptionCase{"InputRadius", "MainPlayerInputRadiusInInch", "1.25", {},
                   [](DebugOptionsTest&) { EXPECT_FLOAT_EQ(GameConfigs::Instance()->MainPlayerInputRadiusInInch, 1.25f); }},
        OptionCase{"CameraDistance", "Distance", "11", {},
                   [](DebugOptionsTest& t) {
                       ExpectCamera(t, &CameraController::distance, 11.0f);
                       // Snapped at once, though the frame has not moved on.
                       const glm::vec3 target = t.Camera().TargetTransform()->position();
                       // No frame has run since the option was set, so only an immediate move can
                       // satisfy this. The bound of 10 sits below the distance of 11 and leaves
                       // the exact placement open.
                       EXPECT_GT(glm::distance(t.Camera().transform().position(), target), 10.0f);
                   }},
        OptionCase{"CameraHeight", "Height", "3.5", {},
                   [](DebugOptionsTest& t) { ExpectCamera(t, &CameraController::height, 3.5f); }},
        OptionCase{"CameraPan", "PanAngle", "-15", {},
                   [](DebugOptionsTest& t) { ExpectCamera(t, &CameraController::panAngle, -15.0f); }},
        OptionCase{"CameraTilt", "TiltAngle", "35", {},
                   [](DebugOptionsTest& t) { ExpectCamera(t, &CameraController::tiltAngle, 35.0f); }},
        OptionCase{"CameraClamp", "PositionClampFactor", "40", {},
                   [](DebugOptionsTest& t) { EXPECT_EQ(t.Camera().positionClampFactor, 40); }},
        OptionCase{"CameraClampIsKeptInItsRange", "PositionClampFactor", "150", {},
                   [](DebugOptionsTest& t) { EXPECT_EQ(t.Camera().positionClampFactor, 100); }},
        OptionCase{"CameraShakeAmount", "ShakeAmount", "0.25", {},
                   [](DebugOptionsTest& t) { ExpectCamera(t, &CameraController::shakeAmount, 0.25f); }},
        OptionCase{"CameraShakeDuration", "ShakeDuration", "2", {},
                   [](DebugOptionsTest& t) { ExpectCamera(t, &CameraController::shakeDuration, 2.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugOptionsTest, AValueOfTheWrongKindOrAnUnknownOptionIsRefusedAndLogged) {
    // Taken first so the end of the test can show that a refused value left the field as it was.
    const int clamp = Camera().positionClampFactor;
    engine::testing::LogCapture log;
    // Text that is not a number.
    EXPECT_FALSE(Panel().SetFromText("PositionClampFactor", "lots"));
    // JumpToLevel takes whole numbers, so 2.5 is refused and not rounded.
    EXPECT_FALSE(Panel().SetFromText("JumpToLevel", "2.5"));
    // A typed value skips the text parsing, yet its kind is still checked against the option.
    EXPECT_FALSE(Panel().Set("Distance", engine::FieldValue(std::string("far"))));
    // A button holds no value, so it cannot be set, and the next call shows the reverse: a value
    // cannot be pressed.
    EXPECT_FALSE(Panel().Set("AddMoney_5K", engine::FieldValue(5)));
    EXPECT_FALSE(Panel().Invoke("Distance"));
    EXPECT_FALSE(Panel().Invoke("AddMoney_1M"));
    // Six refused calls give one warning each.
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 6u);
    EXPECT_EQ(Camera().positionClampFactor, clamp);
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 0);
}

TEST_F(DebugOptionsTest, RefreshingAnnouncesEveryValueAndForcingReappliesThemReloadingTheLevel) {
    std::vector<std::string> announced;
    Panel().OnOptionChanged.Subscribe([&](const engine::DebugOption& o) { announced.push_back(o.Name()); });
    DebugOptions::Current()->RefreshAll();
    // The 14 are JumpToLevel, four upgrade levels, seven camera values, and the runner's forward
    // speed and input radius.
    EXPECT_EQ(announced.size(), 14u);  // every value, no button
    EXPECT_EQ(announced.front(), "JumpToLevel");

    // Changes the stored index without loading anything, so the level in play is still the old one
    // until the options are forced.
    LevelManager::SetLinearLevelIndex(2);
    const RunnerLevel* before = LevelManager::Instance()->CurrentRunnerLevelInstance();
    const float distance = Camera().distance;
    // Writes each option's current value back through its setter. For JumpToLevel that is level 3,
    // index 2, which loads a new level object while the index stays the same.
    DebugOptions::Current()->ForceApplySetMethods();
    game.Frame();
    EXPECT_NE(LevelManager::Instance()->CurrentRunnerLevelInstance(), before);
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 2);
    // The camera receives the value it already had, so reapplying must not shift it.
    EXPECT_FLOAT_EQ(Camera().distance, distance);
}

TEST_F(DebugOptionsTest, TheGameStandsStillWhileThePanelIsOpenAndGoesOnWhenItCloses) {
    game.Game().StartGameplay();
    // Lets the character run for a while, so the standstill below is measured in the middle of
    // play.
    game.Frames(20);
    Panel().Show();
    ASSERT_TRUE(Panel().IsVisible());
    const float frozenAt = PlayerDistance();
    game.Frames(60);
    // Sixty frames pass with no movement at all, which shows that the panel stops the game and
    // does not merely slow it.
    EXPECT_FLOAT_EQ(PlayerDistance(), frozenAt);
    EXPECT_TRUE(Panel().SetFromText("MainPlayerRunnerForwardSpeed", "9"));  // still editable
    Panel().Hide();
    game.Frames(20);
    // Asks for more than one unit of travel, so a rounding difference cannot pass for movement.
    EXPECT_GT(PlayerDistance(), frozenAt + 1.0f);
}

TEST(DebugOptionsBeforeLoadingTest, AnOptionUsedBeforeTheGameHasLoadedChangesNothing) {
    MainSceneHarness game(test::ContentWithTestLevel());
    ASSERT_TRUE(game.built);
    // A single frame instead of ReachMenu(), so the options are used while loading is still
    // unfinished.
    game.Frame();
    engine::testing::LogCapture log;
    // The service finds the option and accepts the value, hence true. It is the option itself that
    // declines and logs why.
    EXPECT_TRUE(DebugOptionsService::Active()->SetFromText("JumpToLevel", "5"));
    EXPECT_TRUE(DebugOptionsService::Active()->Invoke("AddMoney_5K"));
    EXPECT_TRUE(DebugOptionsService::Active()->Invoke("TeleportToEnding"));
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 0);
    EXPECT_TRUE(log.Contains("JumpToLevel needs the game to have loaded"));
    ASSERT_TRUE(game.ReachMenu());
    // Once loaded, the wallet holds just the starting money, so the 5000 asked for earlier was
    // dropped and not kept for later.
    EXPECT_FLOAT_EQ(game.Game().MainWallet()->CurrencyAmount(), static_cast<float>(GameConfigs::Instance()->StartingMoney));
}

// Road pieces with the parts the ending's pieces play, and a mini game that does nothing but sit
// on its road, so the teleports have somewhere to go whatever the authored levels hold.
template <RoadBase::RoadRole R>
class RoleRoad : public GenericSplineRoad {
public:
    // The role is fixed by the template argument, so each role is a separate type and can be
    // registered under its own name.
    RoadRole Role() const override { return R; }
    // The base class call depends on the template parameter, so the template keyword is needed for
    // it to parse.
    static void Describe(engine::TypeDescriptor<RoleRoad>& d) { d.template Base<GenericSplineRoad>(); }
};
using TestPreEndingRoad = RoleRoad<RoadBase::RoadRole::PreEnding>;
using TestEndingRoad = RoleRoad<RoadBase::RoadRole::Ending>;

class TestMiniGame : public MiniGameBase {
public:
    void Initialize() override {}
    static void Describe(engine::TypeDescriptor<TestMiniGame>& d) { d.Base<MiniGameBase>(); }
};

// Builds the JSON of one road object: a straight road along z with two points, at 0 and at length,
// both 6 wide. The children text is pasted inside an array, and the key is left out when it is
// empty. Names are inserted unescaped, so they must not contain quotes.
std::string Piece(const char* name, const char* type, float length, const std::string& children = "") {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": ")" + type +
           R"(", "fields": {"points": [{"position": [0, 0, 0], "width": 6}, {"position": [0, 0, )" +
           std::to_string(length) + R"(], "width": 6}]}}])" + (children.empty() ? "" : ", \"children\": [" + children + "]") +
           "}";
}

// 0..100 road, 100..140 the mini game's road, 140..200 road, 200..250 pre-ending, 250..270 ending.
std::filesystem::path ContentWithAWholeLevel() {
    // The level file refers to these types by name, so they have to be registered before a harness
    // loads it.
    engine::TypeRegistry& registry = engine::TypeRegistry::Shared();
    registry.Register<TestPreEndingRoad, engine::Component>("TestPreEndingRoad");
    registry.Register<TestEndingRoad, engine::Component>("TestEndingRoad");
    registry.Register<TestMiniGame, engine::Component>("TestMiniGame");
    const std::filesystem::path content = test::ContentWithTestLevel();
    // Replaces the standard test level. The stream is a temporary, so the file is closed at the
    // end of this statement, before the content path is handed on.
    std::ofstream(content / "levels" / "TestLevel.json")
        << R"({"components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
              "children": [{"name": "Roads", "components": [{"type": "RoadManager"}], "children": [)"
        << Piece("Start", "GenericSplineRoad", 100) << ", "
        << Piece("MiniGameRoad", "GenericSplineRoad", 40,
                 R"({"name": "MiniGame", "components": [{"type": "TestMiniGame", "fields": {"road": "Roads/MiniGameRoad"}}]})")
        << ", " << Piece("Middle", "GenericSplineRoad", 60) << ", " << Piece("PreEnding", "TestPreEndingRoad", 50)
        << ", " << Piece("Ending", "TestEndingRoad", 20) << "]}]}";
    return content;
}

// Starts on the level built above. The teleports are invoked directly on the service and the panel
// is not shown.
class DebugTeleportTest : public ::testing::Test {
public:
    DebugTeleportTest() : game(ContentWithAWholeLevel()) {
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
    }

    // Where the character is on the whole road.
    float Distance() const {
        return game.Game().gameplayController->MainPlayerController()->runnerFollower()->ActiveRoadDistance();
    }
    // Returned by value, so a position saved before a teleport does not follow the camera.
    glm::vec3 CameraPosition() const { return game.Game().gameplayController->cameraController->transform().position(); }

    MainSceneHarness game;
};

TEST_F(DebugTeleportTest, EachTeleportPutsTheCharacterBeforeItsRoadWithTheCameraSnappingAfterIt) {
    struct Case {
        const char* option;
        float distance;
    };
    // The rows run in order in one game, each starting where the last one ended. The mini game's
    // road begins at 100, the pre-ending at 200 and the ending at 250, so the character lands 5, 5
    // and 1 before them.
    const Case cases[] = {
        {"TeleportToNextMiniGame", 95.0f},  // 5 before the mini game's area
        {"TeleportToNextMiniGame", 95.0f},  // still inside the stretch that feeds it
        {"TeleportToPreEnding", 195.0f},
        {"TeleportToNextMiniGame", 195.0f},  // no mini game ahead: nothing moves
        {"TeleportToEnding", 249.0f},
    };
    EXPECT_NEAR(Distance(), GameConfigs::Instance()->MainPlayerStartDistance, 0.01f);
    for (const Case& c : cases) {
        // Both positions are read before the option is used, because the camera check compares how
        // far each of them moved.
        const glm::vec3 cameraBefore = CameraPosition();
        const float before = Distance();
        ASSERT_TRUE(DebugOptionsService::Active()->Invoke(c.option));
        EXPECT_NEAR(Distance(), c.distance, 0.01f) << c.option;
        // The camera came along at once (the roads run straight along z).
        EXPECT_NEAR(CameraPosition().z - cameraBefore.z, c.distance - before, 0.01f) << c.option;
    }
}

// The shipped level that teaches the chip mini game.
TEST(DebugMiniGameTest, TheMiniGameOptionsReachTheChipMiniGamesOfTheLevel) {
    MainSceneHarness game(test::ContentStartingAt(105, "level_05"));
    ASSERT_TRUE(game.ReachMenu());
    const RunnerLevel& level = *LevelManager::Instance()->CurrentRunnerLevelInstance();
    // An empty list would make the warning count below match trivially at zero, and front() on it
    // would be undefined.
    ASSERT_FALSE(level.AllMiniGames().empty());
    {
        // Scoped to this block, so the capture ends before the teleport that follows.
        engine::testing::LogCapture log;
        ASSERT_TRUE(DebugOptionsService::Active()->Invoke("AddXPToMiniGames_500K"));
        // Mini games here gain no experience: each says so, and nothing else changes.
        EXPECT_EQ(log.Count(engine::LogSeverity::Warning), level.AllMiniGames().size());
        EXPECT_TRUE(log.Contains("This feature not valid"));
    }
    ASSERT_TRUE(DebugOptionsService::Active()->Invoke("TeleportToNextMiniGame"));
    const float distance = game.Game().gameplayController->MainPlayerController()->runnerFollower()->ActiveRoadDistance();
    // The character starts ahead of the first mini game, so the next one is the front of the list.
    EXPECT_NEAR(distance, level.AllMiniGames().front()->GameAreaStartDistance() - 5.0f, 0.01f);
}

// Only a configuration that enables the debug options, or a tester's --debug-options, lets the
// panel open; the shipped configuration keeps it closed.
TEST(DebugOptionsSwitchTest, ThePanelOpensOnlyWhenTheConfigurationOrTheFlagEnablesIt) {
    // Reads the configuration in the source tree itself and not a test copy, so switching the
    // options on there fails this test.
    const nlohmann::json shipped =
        engine::JsonFile::Read(std::filesystem::path(VR_SOURCE_DIR) / "content" / "configs" / "game_configs.json");
    EXPECT_EQ(shipped.at("EnableDebugOptions"), false);
    struct Case {
        bool configured;
        bool flag;
    };
    // Each switch is tried alone and then neither, which shows that either one is enough and that
    // without them the panel stays closed.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "configured " << c.configured << ", flag " << c.flag);
        const bool enabled = c.configured || c.flag;
        const std::filesystem::path content = test::ContentWithTestLevel();
        nlohmann::json configs = engine::JsonFile::Read(content / "configs" / "game_configs.json");
        configs["EnableDebugOptions"] = c.configured;
        // The temporary stream closes the file here, so the harness below reads the finished
        // configuration.
        std::ofstream(content / "configs" / "game_configs.json") << configs.dump(2);
        // Built inside the loop because the configuration has to be in place before the game
        // starts, so each row needs its own game.
        MainSceneHarness game(content, {}, nullptr, c.flag);
        ASSERT_TRUE(game.ReachMenu());
        DebugOptionsService& panel = *DebugOptionsService::Active();
        panel.Show();
        EXPECT_EQ(panel.IsVisible(), enabled);
        EXPECT_EQ(panel.IsTriggerEnabled(), enabled);
        // An open panel stops time. A refused Show() must leave the scale at 1, or players would
        // be left with a frozen game.
        EXPECT_EQ(engine::Time::timeScale(), enabled ? 0.0f : 1.0f);
        // The time scale is shared by the whole process, so the panel is closed before the next
        // row starts.
        panel.Hide();
    }
}

}  // namespace
