/*
 * Steps a scene frame by frame without waiting between frames, until a frame limit, a stop test or
 * the end of a replay ends the run. In each frame the input is put in place first, then the
 * cameras get the screen size, then the recorder closes the frame and the scene steps.
 */
#include "platform/headless/HeadlessLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace platform {
namespace {

constexpr float kStep = 1.0f / 60.0f;

}  // namespace

std::int64_t HeadlessLoop::Run(engine::Scene& scene, const Settings& settings) {
    if (settings.maxFrames <= 0 && !settings.shouldStop && !settings.replay) {
        engine::Log::Warning("headless run without a frame limit or a stop test: nothing to run");
        return 0;
    }
    std::int64_t frame = 0;
    while (settings.maxFrames <= 0 || frame < settings.maxFrames) {
        const auto index = static_cast<std::size_t>(frame);
        if (settings.replay && index >= settings.replay->frames.size()) break;
        engine::Input::BeginFrame();
        float step = kStep;
        if (settings.replay) {
            settings.replay->frames[index].Apply();
            step = settings.replay->frames[index].timeStep;
        } else {
            engine::Input::SetScreen(settings.screenWidth, settings.screenHeight, 0.0f);
        }
        if (settings.input) settings.input->Apply(static_cast<int>(frame));
        if (settings.beforeFrame) settings.beforeFrame(frame);
        // Done after all input is applied, because a replayed frame can bring its own screen size,
        // and repeated each frame so that new cameras get it too.
        for (engine::Camera* camera : engine::RenderRegistry::Of(scene).cameras())
            camera->SetScreenSize(engine::Input::ScreenWidth(), engine::Input::ScreenHeight());
        if (settings.recorder) settings.recorder->EndFrame(step);
        scene.Step(step);
        ++frame;
        // Tested after the count goes up, so a stop after the first frame returns 1.
        if (settings.shouldStop && settings.shouldStop()) break;
    }
    scene.Quit();
    return frame;
}

}  // namespace platform
