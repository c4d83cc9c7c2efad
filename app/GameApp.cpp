#include "GameApp.h"

#include "DemoScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/Window.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

// The demo never ends: a headless run of it without --frames stops after ten seconds.
constexpr std::int64_t kDefaultHeadlessFrames = 600;
constexpr std::int64_t kDefaultScreenshotFrames = 120;

void BuildScene(engine::Scene& scene) {
    engine::RenderRegistry::Of(scene);
    // Until the game's own scene is assembled here, every run shows the demo; afterwards
    // --demo (AppOptions::demo) keeps selecting it.
    DemoScene::Build(scene, {});
}

int RunInWindow(engine::Scene& scene, const AppOptions& options) {
    const bool screenshot = !options.screenshotFile.empty();
    platform::Window window;
    platform::Window::Settings windowSettings;
    windowSettings.width = options.windowWidth;
    windowSettings.height = options.windowHeight;
    windowSettings.offscreen = screenshot;
    if (!window.Open(windowSettings)) {
        engine::Log::Error("no window could be opened; volleyrun --headless runs without one");
        return 1;
    }
    platform::DesktopLoop::Settings loop;
    if (screenshot) {
        loop.fixedStep = true;
        loop.maxFrames = options.frames > 0 ? options.frames : kDefaultScreenshotFrames;
        loop.screenshotPath = options.screenshotFile;
    } else {
        loop.maxFrames = options.frames;
    }
    return platform::DesktopLoop::Run(scene, window, loop);
}

}  // namespace

int RunGame(const AppOptions& options) {
    engine::Random::Seed(options.seed);
    engine::Time::Reset();
    engine::Scene scene;
    BuildScene(scene);
    if (options.headless && options.screenshotFile.empty()) {
        platform::HeadlessLoop::Settings loop;
        loop.maxFrames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
        platform::HeadlessLoop::Run(scene, loop);
        return 0;
    }
    return RunInWindow(scene, options);
}
