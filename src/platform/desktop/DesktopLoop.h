#pragma once
// The game's frame loop in a window: SDL events become pointer input, the scene steps, the 3D
// frame is drawn, the screen UI over it, the debug panel last, and the frame is presented;
// frames are paced to Time::targetFrameRate (60 when it is not set).
//
// For screenshots the loop steps a fixed 1/60 s per frame, so the same run gives the same
// picture, and writes the last frame it drew as a PNG (and, asked to, every K-th frame too, as
// FILE's name with the frame number: shot.png gives shot-00300.png). A driver may feed the
// frame's input before each step and end the run early.
//
// A recorder keeps each frame's real time step, so that a window session replays headless
// exactly (see InputRecording).

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class InputRecorder;
class InputRecording;
class Scene;
}  // namespace engine

namespace platform {

class Window;

class DesktopLoop {
public:
    struct Settings {
        std::int64_t maxFrames = 0;  // 0: until the window is closed
        bool fixedStep = false;
        std::string screenshotPath;  // empty: no screenshot
        std::int64_t screenshotEvery = 0;  // 0: the last frame only
        // Called before every frame's step, after the window's events.
        std::function<void(std::int64_t frame)> beforeFrame;
        // Asked after every frame is drawn; true ends the run with that frame (and its screenshot).
        std::function<bool()> shouldStop;
        // Each frame's input and time step (the real one, unless fixed) written here (--record).
        engine::InputRecorder* recorder = nullptr;
        // Frames played back in place of the mouse: their screens, events and time steps; the
        // window's own pointer events are ignored and the run ends with the last frame.
        const engine::InputRecording* replay = nullptr;
    };

    // The name of the screenshot of frame `frame` (counted from 1) of a run writing `path`.
    static std::string NumberedScreenshotPath(const std::string& path, std::int64_t frame);

    // Returns the process exit code: 0, or 1 when drawing could not start or the screenshot
    // could not be written.
    static int Run(engine::Scene& scene, Window& window, const Settings& settings);
};

}  // namespace platform
