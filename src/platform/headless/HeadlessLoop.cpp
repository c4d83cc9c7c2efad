#include "platform/headless/HeadlessLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace platform {
namespace {

constexpr float kStep = 1.0f / 60.0f;

}  // namespace

std::int64_t HeadlessLoop::Run(engine::Scene& scene, const Settings& settings) {
    if (settings.maxFrames <= 0 && !settings.shouldStop) {
        engine::Log::Warning("headless run without a frame limit or a stop test: nothing to run");
        return 0;
    }
    std::int64_t frame = 0;
    while (settings.maxFrames <= 0 || frame < settings.maxFrames) {
        engine::Input::BeginFrame();
        engine::Input::SetScreen(settings.screenWidth, settings.screenHeight, 0.0f);
        if (settings.input) settings.input->Apply(static_cast<int>(frame));
        if (settings.beforeFrame) settings.beforeFrame(frame);
        for (engine::Camera* camera : engine::RenderRegistry::Of(scene).cameras())
            camera->SetScreenSize(settings.screenWidth, settings.screenHeight);
        scene.Step(kStep);
        ++frame;
        if (settings.shouldStop && settings.shouldStop()) break;
    }
    scene.Quit();
    return frame;
}

}  // namespace platform
