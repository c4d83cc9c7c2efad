#include "GameApp.h"

#include "DemoScene.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/content/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameContent.h"
#include "game/LevelValidator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/Window.h"
#include "platform/headless/HeadlessLoop.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

namespace {

// The demo never ends: a headless run of it without --frames stops after ten seconds.
constexpr std::int64_t kDefaultHeadlessFrames = 600;
constexpr std::int64_t kDefaultScreenshotFrames = 120;

bool BuildScene(engine::Scene& scene, const AppOptions& options) {
    engine::RenderRegistry::Of(scene);
    if (options.demo) {
        DemoScene::Build(scene, {});
        return true;
    }
    MainSceneOptions main;
    main.saveDir = options.saveDir;
    main.contentDir = options.contentDir;
    main.seed = options.seed;
    main.remoteConfigFile = options.remoteConfigFile;
    main.analyticsLogFile = options.analyticsLogFile;
    main.adOutcomes = {options.adFill, options.adShow};
    main.purchaseOutcome = options.purchase.value_or(engine::LocalStoreService::Outcome::Success);
    const bool windowed = !options.headless && options.screenshotFile.empty();
    main.openLinksInBrowser = windowed;
    if (windowed) main.audioDevice = std::make_unique<platform::SdlAudioDevice>();
    return BuildMainScene(scene, std::move(main));
}

// Loads every config, level and template strictly, as the game would at start-up, then builds
// each listed level to check what only a laid-out level can get wrong.
int ValidateContent(const AppOptions& options) {
    try {
        engine::TypeRegistry registry;
        GameContent content(GameContent::ResolveFolder(options.contentDir), registry);
        std::size_t problems = 0;
        for (const LevelData& level : content.Levels()) {
            for (const std::string& problem :
                 LevelValidator::Validate(content.Templates(), level.LevelTemplate, content.AuthoredGameConfigs())) {
                engine::Log::Error("{}", problem);
                ++problems;
            }
        }
        if (problems > 0) {
            engine::Log::Error("content in {} has {} level problems", content.Folder().string(), problems);
            return 1;
        }
        std::printf("content in %s is valid: %zu templates, %zu levels\n", content.Folder().string().c_str(),
                    content.Templates().Names().size(), content.Levels().size());
        return 0;
    } catch (const engine::ContentError& error) {
        engine::Log::Error("{}", error.what());
        return 1;
    }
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
    // A screenshot shows the game as the headless session plays it: tapped into play, steered
    // by the bot when asked, tapped on to the next level.
    std::optional<HeadlessSession> session;
    if (screenshot) {
        loop.fixedStep = true;
        loop.maxFrames = options.frames > 0 ? options.frames : kDefaultScreenshotFrames;
        loop.screenshotPath = options.screenshotFile;
        loop.screenshotEvery = options.screenshotEvery;
        if (!options.demo) {
            session.emplace(scene, options, std::cout);
            loop.beforeFrame = [&session](std::int64_t frame) { session->BeforeFrame(frame); };
            loop.shouldStop = [&session] { return session->ShouldStop(); };
        }
    } else {
        loop.maxFrames = options.frames;
    }
    const int exitCode = platform::DesktopLoop::Run(scene, window, loop);
    return session ? std::max(exitCode, session->ExitCode()) : exitCode;
}

}  // namespace

int RunGame(const AppOptions& options) {
    if (options.validateContent) return ValidateContent(options);
    engine::Random::Seed(options.seed);
    engine::Time::Reset();
    engine::Scene scene;
    if (!BuildScene(scene, options)) return 1;
    if (options.headless && options.screenshotFile.empty()) {
        if (options.levels > 0 && !options.demo) return HeadlessSession(scene, options, std::cout).Run();
        platform::HeadlessLoop::Settings loop;
        loop.maxFrames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
        platform::HeadlessLoop::Run(scene, loop);
        return 0;
    }
    return RunInWindow(scene, options);
}
