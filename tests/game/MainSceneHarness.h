#pragma once
// The main scene as the app builds it, run headless frame by frame: a fresh save folder per
// test, the real content (or a copy of it with a small test level), and a scripted finger.

#include "MainSceneBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ShaderGlobals.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace test {

inline std::filesystem::path TestFolder(const std::string& purpose) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return std::filesystem::path(VR_BINARY_DIR) / purpose / name;
}

// The shipped content with some game configuration values changed, for tests that must not
// hang on how the authored levels are tuned.
inline std::filesystem::path ContentWithConfigs(const nlohmann::json& changes) {
    const std::filesystem::path source = std::filesystem::path(VR_SOURCE_DIR) / "content";
    const std::filesystem::path folder = TestFolder("test_content");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = folder / "configs" / "game_configs.json";
    std::ifstream in(file);
    nlohmann::json configs = nlohmann::json::parse(in, nullptr, true, true);
    in.close();
    configs.update(changes);
    std::ofstream(file) << configs.dump(2);
    return folder;
}

// The shipped content playing only the given authored level, for tests of what that level
// teaches (its chip mini game, say) that should not play the levels before it.
inline std::filesystem::path ContentStartingAt(int levelId, const std::string& levelTemplate) {
    const std::filesystem::path folder = ContentWithConfigs(nlohmann::json::object());
    std::ofstream(folder / "configs" / "levels.json")
        << nlohmann::json::array({{{"ID", levelId}, {"LevelTemplate", levelTemplate}}}).dump();
    return folder;
}

// The game's content with its levels replaced by one straight road of `roadLength`, so tests
// of the game flow do not depend on how the authored levels look.
inline std::filesystem::path ContentWithTestLevel(float roadLength = 100.0f) {
    const std::filesystem::path source = std::filesystem::path(VR_SOURCE_DIR) / "content";
    const std::filesystem::path folder = TestFolder("test_content");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        if (entry.path().filename() == "levels") continue;
        std::filesystem::copy(entry.path(), folder / entry.path().filename(), std::filesystem::copy_options::recursive);
    }
    std::filesystem::create_directories(folder / "levels");
    std::ofstream(folder / "configs" / "levels.json") << R"([{"ID": 7, "LevelTemplate": "TestLevel"}])";
    std::ofstream(folder / "levels" / "TestLevel.json") << R"({
        "components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
        "children": [{"name": "Roads", "components": [{"type": "RoadManager"}], "children": [
            {"name": "Road", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
                {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, )" +
                                                                 std::to_string(roadLength) + R"(], "width": 6}]}}]}]}]
    })";
    return folder;
}

class MainSceneHarness {
public:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // `saveDir` empty: a fresh folder for this test.
    // `audioDevice` null plays silently.
    // `debugOptions`: as --debug-options, the panel whatever the content says.
    explicit MainSceneHarness(std::filesystem::path contentDir = {}, std::filesystem::path saveDir = {},
                              std::unique_ptr<engine::AudioDevice> audioDevice = nullptr, bool debugOptions = false) {
        if (saveDir.empty()) {
            saveDir = TestFolder("test_saves");
            std::filesystem::remove_all(saveDir);
        }
        this->saveDir = saveDir;
        engine::Time::Reset();
        engine::Input::Reset();
        engine::ShaderGlobals::Reset();
        scene = std::make_unique<engine::Scene>();
        MainSceneOptions options;
        options.saveDir = saveDir;
        options.contentDir = std::move(contentDir);
        options.audioDevice = std::move(audioDevice);
        options.debugOptions = debugOptions;
        built = BuildMainScene(*scene, std::move(options));
    }
    ~MainSceneHarness() {
        scene.reset();
        engine::Input::Reset();
    }

    // One frame as the headless loop runs it; `feed` gives the frame's pointer events.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        engine::Input::SetScreen(Width, Height, 0.0f);
        if (feed) feed();
        for (engine::Camera* camera : engine::RenderRegistry::Of(*scene).cameras()) camera->SetScreenSize(Width, Height);
        scene->Step(1.0f / 60.0f);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // False when `done` is still false after `maxFrames`.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Down in one frame, up in the next, at a screen pixel (origin bottom-left).
    void Tap(float x, float y) {
        Frame([&] { engine::Input::PointerPressed(x, y); });
        Frame([&] { engine::Input::PointerReleased(x, y); });
    }

    GameManager& Game() const { return *GameManager::Instance(); }
    bool ReachMenu() {
        return FramesUntil([this] { return GameManager::Instance()->CurrentGameState() == GameState::Menu; });
    }

    std::filesystem::path saveDir;
    std::unique_ptr<engine::Scene> scene;
    bool built = false;
};

}  // namespace test
