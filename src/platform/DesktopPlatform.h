#pragma once
// What only the desktop's window, GL context and sound card do for the game: playing in a
// window (or offscreen for screenshots), offscreen pictures of a scene, the sound output and
// the browser. A headless run needs none of it, so the native program reaches it through
// DesktopModule, which loads the window, GL and audio libraries only when one of these is
// asked for; the tests, the benchmarks and the web build link SdlDesktopPlatform in directly.

#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/gl/Screenshot.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioDevice;
class Scene;
}  // namespace engine

namespace platform {

class DesktopPlatform {
public:
    // An offscreen GL context of a fixed size that draws pictures of a scene (the level map).
    class Canvas {
    public:
        virtual ~Canvas() = default;
        // The scene through its enabled cameras, read back from the GPU.
        virtual Screenshot::Image Draw(engine::Scene& scene) = 0;
    };

    virtual ~DesktopPlatform() = default;

    // Opens the window the settings ask for and runs the scene's frames in it; the loop's exit
    // code, or nothing (logged by the window) when no window opens.
    virtual std::optional<int> Play(engine::Scene& scene, const Window::Settings& window,
                                    const DesktopLoop::Settings& loop) = 0;
    // Null (logged) when no offscreen context opens.
    virtual std::unique_ptr<Canvas> OpenCanvas(int width, int height) = 0;
    // False (logged) when the file cannot be written.
    virtual bool SavePng(const Screenshot::Image& image, const std::filesystem::path& path) = 0;
    // The sound card's output; it opens when the scene's audio asks for it.
    virtual std::unique_ptr<engine::AudioDevice> CreateAudioDevice() = 0;
    // Opens the address in the desktop's browser; false when none could be started.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Hands the desktop platform out when it is first needed: null, with the reason logged, when
// it cannot be had.
using DesktopPlatformSource = std::function<DesktopPlatform*()>;

}  // namespace platform
