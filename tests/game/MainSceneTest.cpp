// A main scene that cannot be wired stops the start-up with the file and JSON path of the
// fault; nothing of the scene is left behind.

#include "MainSceneHarness.h"
#include "engine/content/JsonFile.h"
#include "engine/reflect/LogCapture.h"
#include "game/MainScene.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

// The node reached by a chain of child names, and its JSON path.
struct Node {
    // Points into the caller's document, so an edit through it changes what is later written to
    // disk; adding or removing siblings may leave it dangling.
    nlohmann::json* json;
    std::string path;
};

// Follows one name per level and builds the path from the indices it finds: {"GameplayController",
// "SkillManager"} gives "/children/a/children/b", where a and b are their positions. The cases
// therefore keep working when the content's children are reordered.
Node Child(nlohmann::json& root, std::initializer_list<const char*> names) {
    Node node{&root, ""};
    for (const char* name : names) {
        nlohmann::json& children = (*node.json)["children"];
        std::size_t i = 0;
        while (i < children.size() && children[i].value("name", "") != name) ++i;
        // Reached when the scan ran off the end. Throwing here reports renamed content by name
        // instead of indexing past the array.
        if (i == children.size()) throw std::runtime_error(std::string("the content has no ") + name);
        node = {&children[i], node.path + "/children/" + std::to_string(i)};
    }
    return node;
}

// One way to break a content file, with the place and the words the start-up must report for it.
struct SceneFault {
    const char* what;
    const char* file;  // under the content folder
    // Breaks the file's JSON; returns the JSON path the fault is reported at.
    std::function<std::string(nlohmann::json&)> edit;
    // Follows the file and the path in the log text, so it must match the loader's wording.
    const char* message;
};

class MainSceneFaultTest : public ::testing::TestWithParam<SceneFault> {};

TEST_P(MainSceneFaultTest, StopsTheStartUpNamingTheFileAndThePath) {
    const SceneFault& fault = GetParam();
    // The copy's folder is named after the running test, so the shipped files stay untouched.
    const std::filesystem::path content = test::ContentWithTestLevel();
    const std::filesystem::path file = content / fault.file;
    nlohmann::json json = engine::JsonFile::Read(file);
    const std::string path = fault.edit(json);
    std::ofstream(file) << json.dump(2);

    // Must exist before the harness, whose constructor builds the scene and so logs the fault.
    engine::testing::LogCapture log;
    test::MainSceneHarness game(content);
    EXPECT_FALSE(game.built);
    const std::string expected = file.generic_string() + ": " + path + ": " + fault.message;
    EXPECT_TRUE(log.Contains("the game content cannot be loaded: " + expected)) << expected;
    // A failed build must not leave behind objects it had made before it met the fault.
    EXPECT_TRUE(game.scene->RootObjects().empty());
    game.Frames(2);  // a scene left empty still runs
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainSceneFaultTest,
    ::testing::Values(
        SceneFault{"broken reference path", "scenes/MainScene.json",
                   [](nlohmann::json& scene) {
                       // The misspelt name matches no object, so the lookup itself fails; the next
                       // case names an object that exists but lacks the component.
                       Node game = Child(scene, {"GameManager"});
                       (*game.json)["components"][0]["fields"]["gameplayController"] = "GameplayControler";
                       return game.path + "/components/0/fields/gameplayController";
                   },
                   "no object \"GameplayControler\" in this template"},
        SceneFault{"reference to an object without the component", "scenes/MainScene.json",
                   [](nlohmann::json& scene) {
                       Node game = Child(scene, {"GameManager"});
                       (*game.json)["components"][0]["fields"]["gameplayController"] = "Main Camera";
                       return game.path + "/components/0/fields/gameplayController";
                   },
                   "\"Main Camera\" has no GameplayController component"},
        SceneFault{"missing component type", "scenes/MainScene.json",
                   [](nlohmann::json& scene) {
                       Node skills = Child(scene, {"GameplayController", "SkillManager"});
                       (*skills.json)["components"][0]["type"] = "SkillManagr";
                       // The path ends at the type and not at the component, because the type's
                       // value is the fault.
                       return skills.path + "/components/0/type";
                   },
                   "unknown component type \"SkillManagr\""},
        SceneFault{"missing required reference", "scenes/MainScene.json",
                   [](nlohmann::json& scene) {
                       nlohmann::json& children = scene["children"];
                       // The canvas is found by the template it uses, not by name, and the content
                       // is expected to have one.
                       std::size_t i = 0;
                       while (children[i].value("template", "") != "UICanvas") ++i;
                       children[i]["components"][0]["fields"].erase("menuPanel");
                       // Names the erased key, so the report points at where the value belongs
                       // although nothing stands there any more.
                       return "/children/" + std::to_string(i) + "/components/0/fields/menuPanel";
                   },
                   "missing required value"},
        SceneFault{"broken path in a panel", "ui/MenuPanel.json",
                   [](nlohmann::json& menu) {
                       // The override names an object inside the button's nested template. The
                       // fault must be reported against the panel's own file, not against the
                       // scene that uses the panel.
                       Node start = Child(menu, {"StartButton"});
                       (*start.json)["overrides"][1]["object"] = "Lable";
                       return start.path + "/overrides/1/object";
                   },
                   "no object \"Lable\" in the nested template"}),
                         ::test::NamedBy<SceneFault>([](const SceneFault& c) { return c.what; }));

// With the scene file gone there is no JSON to point into, so the message names the scenes folder
// and the template that was looked for.
TEST(MainSceneTest, ContentWithoutTheMainSceneStopsTheStartUp) {
    const std::filesystem::path content = test::ContentWithTestLevel();
    std::filesystem::remove(content / "scenes" / "MainScene.json");
    engine::testing::LogCapture log;
    test::MainSceneHarness game(content);
    EXPECT_FALSE(game.built);
    EXPECT_TRUE(log.Contains((content / "scenes").generic_string() + ": no template named \"MainScene\""));
    EXPECT_TRUE(game.scene->RootObjects().empty());
}

}  // namespace
