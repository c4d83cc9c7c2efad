/*
 * Drives the game from the browser's frame callback. Start sets up the drawing parts and registers
 * Frame, which turns the passed pointer back into the loop and calls RunFrame. A frame uses the
 * canvas sizes read at its top throughout, for input, cameras and drawing alike. Timings are
 * summed over 60 frames and then published as means.
 */
#include "platform/web/WebLoop.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"

#include <GL/gl.h>
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

namespace platform {
namespace {

// Time beyond this is dropped, not caught up: after 5 seconds away the scene steps 0.1 s.
constexpr double kLongestStepMs = 100.0;
constexpr int kFactsEvery = 60;

}  // namespace

WebLoop::WebLoop(engine::Scene& scene, WebCanvas& canvas, Settings settings)
    : _scene(scene), _canvas(canvas), _settings(std::move(settings)) {}

void WebLoop::Start() {
    _renderer.Initialize();
    _uiReady = _ui.Initialize();
    _panelReady = _debugPanel.Initialize(_canvas.handle(), _canvas.glContext());
    // Read after the setup above, so its duration does not count towards the first step.
    _previousMs = emscripten_get_now();
    // 0 frames a second: the browser's animation frames; no simulated endless loop, so main()
    // returns normally and nothing on its stack is unwound.
    emscripten_set_main_loop_arg(&WebLoop::Frame, this, 0, 0);
}

void WebLoop::Frame(void* loop) { static_cast<WebLoop*>(loop)->RunFrame(); }

void WebLoop::RunFrame() {
    const double startMs = emscripten_get_now();
    const glm::ivec2 size = _canvas.DrawableSize();
    const glm::ivec2 windowSize = _canvas.WindowSize();

    engine::Input::BeginFrame();
    engine::Input::SetScreen(size.x, size.y, _canvas.Dpi());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The panel sees an event first. What it takes never reaches Feed, so the pointer is told
        // separately and can hold back the matching finger events.
        if (_panelReady && _debugPanel.ProcessEvent(event)) {
            _pointer.TakenByPanel(event);
            continue;
        }
        _pointer.Feed(event, size, windowSize);
    }
    if (_settings.beforeFrame) _settings.beforeFrame(_frames);
    for (engine::Camera* camera : engine::RenderRegistry::Of(_scene).cameras()) camera->SetScreenSize(size.x, size.y);

    const double delta = std::clamp(startMs - _previousMs, 0.0, kLongestStepMs);
    // Stores the true start, not the clamped one; otherwise the dropped time would come back in
    // the next frame.
    _previousMs = startMs;
    _scene.Step(static_cast<float>(delta / 1000.0));
    const double steppedMs = emscripten_get_now();

    _renderer.Render(_scene, size.x, size.y);
    // The UI lies over the finished 3D picture, so the depth left there must not hide it.
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, size.x, size.y);
    if (_uiReady) _ui.Render(_scene, size.x, size.y);
    if (_panelReady) _debugPanel.Render();
    ++_frames;
    if (_settings.afterFrame) _settings.afterFrame();

    const double endMs = emscripten_get_now();
    // Counted from the top of the frame, so event handling and beforeFrame are included in the
    // step time.
    _stepMs += steppedMs - startMs;
    _frameMs += endMs - startMs;
    ++_measured;
    WebPage::SetFact("frames", static_cast<double>(_frames));
    // 60 frames that sum to 300 ms publish a mean of 5 ms, and the sums start again.
    if (_measured == kFactsEvery) {
        WebPage::SetFact("stepMs", _stepMs / _measured);
        WebPage::SetFact("frameMs", _frameMs / _measured);
        _stepMs = _frameMs = 0.0;
        _measured = 0;
    }
}

}  // namespace platform
