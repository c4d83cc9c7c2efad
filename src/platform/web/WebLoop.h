#pragma once
// The game's frame loop in the browser. The browser calls us once per animation frame
// (requestAnimationFrame, so it follows the screen's rate and pauses in a hidden tab): the
// canvas's events become pointer input, the scene steps by the real time since the last frame
// (at most a tenth of a second, so coming back to the tab does not jump the run), the 3D frame
// is drawn, the screen UI over it and the debug panel last. The page shows the frame when the
// callback returns. A driver may feed input before each step (beforeFrame, after the canvas's
// events) and look at the frame after it is drawn (afterFrame).
//
// The page's facts "frames", "stepMs" and "frameMs" (mean scene step and whole frame's work
// over the last second of frames) come from here.

#include "platform/desktop/debug/DebugPanelWindow.h"
#include "platform/desktop/gl/GlRenderer.h"
#include "platform/desktop/ui/UiRenderer.h"
#include "platform/web/WebPointer.h"

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}  // namespace engine

namespace platform {

class WebCanvas;

class WebLoop {
public:
    struct Settings {
        std::function<void(std::int64_t frame)> beforeFrame;
        std::function<void()> afterFrame;
    };

    WebLoop(engine::Scene& scene, WebCanvas& canvas, Settings settings);
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // Hands the frames to the browser and returns; they run until the page goes away, so the
    // loop, the scene and the canvas must outlive main().
    void Start();

private:
    static void Frame(void* loop);
    void RunFrame();

    engine::Scene& _scene;
    WebCanvas& _canvas;
    Settings _settings;
    GlRenderer _renderer;
    UiRenderer _ui;
    DebugPanelWindow _debugPanel;
    WebPointer _pointer;
    bool _uiReady = false;
    bool _panelReady = false;
    double _previousMs = 0.0;
    std::int64_t _frames = 0;
    // Sums over the frames since the facts were last published.
    double _stepMs = 0.0;
    double _frameMs = 0.0;
    int _measured = 0;
};

}  // namespace platform
