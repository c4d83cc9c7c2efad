#pragma once
// The game's frame loop in a window: SDL events become pointer input, the scene steps, the 3D
// frame is drawn, the screen UI over it, the debug panel last, and the frame is presented;
// frames are paced to Time::targetFrameRate (60 when it is not set).
//
// For screenshots the loop steps a fixed 1/60 s per frame, so the same run gives the same
// picture, and writes the last frame it drew as a PNG.

#include <cstdint>
#include <string>

namespace engine {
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
    };

    // Returns the process exit code: 0, or 1 when drawing could not start or the screenshot
    // could not be written.
    static int Run(engine::Scene& scene, Window& window, const Settings& settings);
};

}  // namespace platform
