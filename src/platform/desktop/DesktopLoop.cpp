/*
 * Runs the game frame by frame on a window its caller has already opened, and returns an exit
 * code. In each frame, window events or a replay's recorded frame become input, a time step is
 * chosen, and the scene steps before it is drawn. The renderer, the UI and the debug panel then
 * draw over one another into the same back buffer, which is captured if a screenshot is due and
 * then presented. Whichever source supplies the time step, the recorder and the scene receive the
 * same value.
 */
#include "platform/desktop/DesktopLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/services/DebugOptionsService.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/debug/DebugPanelWindow.h"
#include "platform/desktop/gl/GlFrameQueue.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/desktop/gl/Screenshot.h"
#include "platform/desktop/ui/UiRenderer.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <filesystem>

namespace platform {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kDefaultFrameRate = 60;

// Mouse events come in window units, drawing and input in drawable pixels with y up.
struct PointerMapping {
    glm::vec2 scale{1.0f};
    float height = 0.0f;

    // With a 540×960 window drawn at 1080×1920, scale is 2 and height 1920, so a click at (100,
    // 200) becomes (200, 1520).
    glm::vec2 Map(int x, int y) const {
        return {static_cast<float>(x) * scale.x, height - static_cast<float>(y) * scale.y};
    }
};

// Feeds one event to the game's input (pointer events only when `pointerEvents`); false when it
// asks the loop to stop.
bool HandleEvent(const SDL_Event& event, const PointerMapping& pointer, bool pointerEvents) {
    // Tested before the pointer switch so that a replay, which ignores the mouse, can still be
    // closed.
    if (event.type == SDL_QUIT) return false;
    if (!pointerEvents) return true;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = pointer.Map(event.button.x, event.button.y);
                engine::Input::PointerPressed(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = pointer.Map(event.button.x, event.button.y);
                engine::Input::PointerReleased(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            const glm::vec2 p = pointer.Map(event.motion.x, event.motion.y);
            engine::Input::PointerMoved(p.x, p.y);
            break;
        }
        default:
            break;
    }
    return true;
}

bool WriteScreenshot(int width, int height, const std::string& path) {
    if (!Screenshot::SavePng(Screenshot::Capture(width, height), path)) return false;
    engine::Log::Info("screenshot written to {}", path);
    return true;
}

}  // namespace

std::string DesktopLoop::NumberedScreenshotPath(const std::string& path, std::int64_t frame) {
    const std::filesystem::path file(path);
    return (file.parent_path() / fmt::format("{}-{:05}{}", file.stem().string(), frame, file.extension().string()))
        .string();
}

int DesktopLoop::Run(engine::Scene& scene, Window& window, const Settings& settings) {
    GlRenderer renderer;
    renderer.Initialize();
    UiRenderer ui;
    // A UI or panel that fails to start is skipped in every frame, and the run goes on without it.
    const bool uiReady = ui.Initialize();
    DebugPanelWindow debugPanel;
    GlFrameQueue frameQueue;
    const bool panelReady = debugPanel.Initialize(window.handle(), window.glContext());

    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 previous = SDL_GetPerformanceCounter();
    int exitCode = 0;
    bool running = true;
    for (std::int64_t frame = 0; running && (settings.maxFrames == 0 || frame < settings.maxFrames); ++frame) {
        const auto index = static_cast<std::size_t>(frame);
        // Guards both uses of frames[index] below, and ends the run once the recording is used up.
        if (settings.replay && index >= settings.replay->frames.size()) break;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const glm::ivec2 size = window.DrawableSize();
        const glm::ivec2 windowSize = window.WindowSize();
        PointerMapping pointer;
        // A window reporting a zero size keeps the scale of 1 instead of dividing by zero.
        if (windowSize.x > 0 && windowSize.y > 0) pointer.scale = glm::vec2(size) / glm::vec2(windowSize);
        pointer.height = static_cast<float>(size.y);

        engine::Input::BeginFrame();
        engine::Input::SetScreen(size.x, size.y, window.Dpi());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (panelReady && debugPanel.ProcessEvent(event)) continue;
            // HandleEvent stands on the left so that events queued behind a quit are still
            // handled; `&& running` keeps them from undoing the quit.
            running = HandleEvent(event, pointer, !settings.replay) && running;
        }
        if (settings.replay) settings.replay->frames[index].Apply();
        if (settings.beforeFrame) settings.beforeFrame(frame);
        // A replay lays the game out on the recorded screen, so that it plays as it was played.
        for (engine::Camera* camera : engine::RenderRegistry::Of(scene).cameras())
            camera->SetScreenSize(engine::Input::ScreenWidth(), engine::Input::ScreenHeight());

        // Real time runs from one frame's start to the next, so it includes the delay at the end
        // of the previous frame. A replay's recorded step overrides both choices.
        float delta = settings.fixedStep ? kFixedStep
                                         : static_cast<float>(static_cast<double>(frameStart - previous) / ticksPerSecond);
        if (settings.replay) delta = settings.replay->frames[index].timeStep;
        previous = frameStart;
        if (settings.recorder) settings.recorder->EndFrame(delta);
        scene.Step(delta);
        // The debug panel needs the pointer it clicks with, whatever the game draws.
        const engine::DebugOptionsService* options = engine::DebugOptionsService::Active();
        const bool cursorShown = engine::Input::CursorVisible() || (options && options->IsVisible());
        if (cursorShown != (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE)) SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);

        renderer.Render(scene, size.x, size.y);
        // The overlays must cover the scene whatever depth it left behind, and fill the whole
        // drawable.
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, size.x, size.y);
        if (uiReady) ui.Render(scene, size.x, size.y);
        if (panelReady) debugPanel.Render();

        // Asked once and kept, so that the screenshot and the loop's end agree on which frame is
        // last.
        const bool stopping = settings.shouldStop && settings.shouldStop();
        const bool last = stopping || (settings.maxFrames != 0 && frame + 1 == settings.maxFrames);
        // Captured before the swap, after which the back buffer's contents are undefined. With
        // screenshotEvery 300 and maxFrames 600, drawn frame 300 gets a numbered file and frame
        // 600 only the plain one. A failed write changes the exit code but does not end the run.
        if (!settings.screenshotPath.empty()) {
            const std::int64_t drawn = frame + 1;
            if (last && !WriteScreenshot(size.x, size.y, settings.screenshotPath)) exitCode = 1;
            if (!last && settings.screenshotEvery > 0 && drawn % settings.screenshotEvery == 0 &&
                !WriteScreenshot(size.x, size.y, NumberedScreenshotPath(settings.screenshotPath, drawn))) {
                exitCode = 1;
            }
        }
        window.SwapBuffers();
        frameQueue.FramePresented();
        if (stopping) running = false;

        // At 60 fps a frame that took 5 ms leaves 11.67 ms, cut to an 11 ms delay; a late frame
        // gets none. Fixed-step runs are not paced at all.
        if (!settings.fixedStep) {
            const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : kDefaultFrameRate;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            const double wait = 1.0 / fps - spent;
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    // The caller's window is still open here, so the scene quits and the panel shuts down while
    // the GL context exists.
    scene.Quit();
    if (panelReady) debugPanel.Shutdown();
    return exitCode;
}

}  // namespace platform
