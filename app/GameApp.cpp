#include "GameApp.h"

#include "DemoScene.h"
#include "HeadlessSession.h"
#include "LevelMap.h"
#include "MainSceneBuilder.h"

#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameContent.h"
#include "game/LevelValidator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/render/RenderRegistry.h"
#include "platform/headless/HeadlessLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

// The demo never ends: a headless run of it without --frames stops after ten seconds.
constexpr std::int64_t kDefaultHeadlessFrames = 600;
constexpr std::int64_t kDefaultScreenshotFrames = 120;

// A run in a window, offscreen or not; the rest run headless and never load the desktop platform.
bool UsesWindow(const AppOptions& options) { return !options.headless || !options.screenshotFile.empty(); }

// `desktop` is null exactly when the run is headless.
bool BuildScene(engine::Scene& scene, const AppOptions& options, std::uint64_t seed,
                platform::DesktopPlatform* desktop) {
    engine::RenderRegistry::Of(scene);
    if (options.demo) {
        DemoScene::Build(scene, {});
        return true;
    }
    MainSceneOptions main;
    main.saveDir = options.saveDir;
    main.contentDir = options.contentDir;
    main.seed = seed;
    main.remoteConfigFile = options.remoteConfigFile;
    main.analyticsLogFile = options.analyticsLogFile;
    main.adOutcomes = {options.adFill, options.adShow};
    main.purchaseOutcome = options.purchase.value_or(engine::LocalStoreService::Outcome::Success);
    main.debugOptions = options.debugOptions;
    const bool windowed = !options.headless && options.screenshotFile.empty();
    if (windowed) main.openUrl = [desktop](const std::string& url) { return desktop->OpenUrl(url); };
    if (windowed) main.audioDevice = desktop->CreateAudioDevice();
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

// Sanitizer builds tear the scene down at exit as before, so that what teardown does stays
// checked for leaks and stale pointers.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTearDownAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTearDownAtExit = true;
#else
constexpr bool kTearDownAtExit = false;
#endif
#else
constexpr bool kTearDownAtExit = false;
#endif

// Ends a run without a window here, the scene left standing. Its lines, the log and the
// analytics are written and flushed line by line, and the save store writes what still waits
// as it closes; the thousands of objects, the physics world and the content then go back to
// the system with the process, far sooner than destroying them one by one would.
[[noreturn]] void ExitLeavingScene(engine::Scene& scene, int exitCode) {
    CloseMainSceneServices(scene);
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

// What a run records into and plays back from; either may be absent.
struct RunInput {
    engine::InputRecorder* recorder = nullptr;
    const engine::InputRecording* replay = nullptr;
};

int RunInWindow(engine::Scene& scene, const AppOptions& options, const RunInput& input,
                platform::DesktopPlatform& desktop) {
    const bool screenshot = !options.screenshotFile.empty();
    platform::Window::Settings windowSettings;
    windowSettings.width = options.windowWidth;
    windowSettings.height = options.windowHeight;
    windowSettings.offscreen = screenshot;
    platform::DesktopLoop::Settings loop;
    std::optional<HeadlessSession> session;
    if (screenshot) {
        loop.fixedStep = true;
        loop.maxFrames = options.frames > 0 ? options.frames : kDefaultScreenshotFrames;
        loop.screenshotPath = options.screenshotFile;
        loop.screenshotEvery = options.screenshotEvery;
    } else {
        loop.maxFrames = options.frames;
    }
    // A screenshot shows the game as the headless session plays it: tapped into play, steered
    // by the bot when asked, tapped on to the next level. A window that records or replays
    // prints the session's lines too, so that its hashes can be held against the replay's; with
    // --bot the bot plays it at the window's real frame times.
    if (!options.demo && (screenshot || input.recorder || input.replay || options.bot)) {
        session.emplace(scene, options, std::cout);
        session->UseRecording(input.recorder, input.replay);
        loop.beforeFrame = [&session](std::int64_t frame) { session->BeforeFrame(frame); };
        loop.shouldStop = [&session] { return session->ShouldStop(); };
    }
    loop.recorder = input.recorder;
    loop.replay = input.replay;
    const std::optional<int> exitCode = desktop.Play(scene, windowSettings, loop);
    if (!exitCode) {
        engine::Log::Error("no window could be opened; volleyrun --headless runs without one");
        return 1;
    }
    return session ? std::max(*exitCode, session->ExitCode()) : *exitCode;
}

}  // namespace

int RunGame(const AppOptions& options, const platform::DesktopPlatformSource& desktopSource) {
    if (options.validateContent) return ValidateContent(options);
    if (options.levelMap > 0) {
        platform::DesktopPlatform* desktop = desktopSource();
        return desktop ? LevelMap::Draw(options, *desktop) : 1;
    }
    // A replay plays with the seed it was recorded with: the same seed and input give the same run.
    std::optional<engine::InputRecording> replay;
    std::uint64_t seed = options.seed;
    if (!options.replayFile.empty()) {
        try {
            replay = engine::InputRecording::Load(options.replayFile);
        } catch (const engine::InputRecording::Error& error) {
            engine::Log::Error("cannot replay: {}", error.what());
            return 1;
        }
        seed = replay->seed;
        engine::Log::Info("replaying {} frames of {} with seed {}", replay->frames.size(), options.replayFile, seed);
    }
    platform::DesktopPlatform* desktop = nullptr;
    if (UsesWindow(options) && !(desktop = desktopSource())) return 1;
    engine::InputRecorder recorder;
    if (!options.recordFile.empty() && !recorder.Open(options.recordFile, seed)) return 1;
    const RunInput input{recorder.IsOpen() ? &recorder : nullptr, replay ? &*replay : nullptr};

    engine::Random::Seed(seed);
    engine::Time::Reset();
    engine::Scene scene;
    if (!BuildScene(scene, options, seed, desktop)) return 1;
    int exitCode = 0;
    if (!desktop) {
        if ((options.levels > 0 || replay) && !options.demo) {
            exitCode = HeadlessSession(scene, options, std::cout).Run(input.recorder, input.replay);
        } else {
            platform::HeadlessLoop::Settings loop;
            loop.maxFrames = options.frames > 0 || replay ? options.frames : kDefaultHeadlessFrames;
            loop.recorder = input.recorder;
            loop.replay = input.replay;
            platform::HeadlessLoop::Run(scene, loop);
        }
    } else {
        exitCode = RunInWindow(scene, options, input, *desktop);
    }
    if (!recorder.Close()) exitCode = std::max(exitCode, 1);
    if (!desktop && !kTearDownAtExit) ExitLeavingScene(scene, exitCode);
    return exitCode;
}
