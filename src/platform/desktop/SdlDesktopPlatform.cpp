/*
 * Joins the window, renderer, screenshot, audio and browser parts into one platform object.
 * Interactive play hands a freshly opened window to DesktopLoop, while a canvas keeps its own
 * hidden window and draws single pictures on request.
 */
#include "platform/desktop/SdlDesktopPlatform.h"

#include "platform/desktop/DesktopBrowser.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/gl/GlRenderer.h"

namespace platform {
namespace {

class OffscreenCanvas final : public DesktopPlatform::Canvas {
public:
    OffscreenCanvas(int width, int height) : _width(width), _height(height) {}

    bool Open() {
        Window::Settings settings;
        settings.width = _width;
        settings.height = _height;
        settings.offscreen = true;
        if (!_window.Open(settings)) return false;
        // Comes after the window has opened, because opening it makes the GL context current.
        _renderer.Initialize();
        return true;
    }

    Screenshot::Image Draw(engine::Scene& scene) override {
        _renderer.Render(scene, _width, _height);
        return Screenshot::Capture(_width, _height);
    }

private:
    int _width;
    int _height;
    // Declared first: the renderer's GL objects go while the context still exists.
    Window _window;
    GlRenderer _renderer;
};

}  // namespace

std::optional<int> SdlDesktopPlatform::Play(engine::Scene& scene, const Window::Settings& window,
                                            const DesktopLoop::Settings& loop) {
    // Lives on the stack, so it outlasts the whole run and closes on return. An empty result means
    // that no window opened, as distinct from the loop's own exit code.
    Window opened;
    if (!opened.Open(window)) return std::nullopt;
    return DesktopLoop::Run(scene, opened, loop);
}

std::unique_ptr<DesktopPlatform::Canvas> SdlDesktopPlatform::OpenCanvas(int width, int height) {
    auto canvas = std::make_unique<OffscreenCanvas>(width, height);
    if (!canvas->Open()) return nullptr;
    return canvas;
}

bool SdlDesktopPlatform::SavePng(const Screenshot::Image& image, const std::filesystem::path& path) {
    return Screenshot::SavePng(image, path);
}

std::unique_ptr<engine::AudioDevice> SdlDesktopPlatform::CreateAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

bool SdlDesktopPlatform::OpenUrl(const std::string& url) { return DesktopBrowser::Open(url); }

}  // namespace platform

platform::DesktopPlatform* VolleyRunDesktopPlatform() {
    // Built on the first call and kept until the process exits; callers share it and must not
    // delete it.
    static platform::SdlDesktopPlatform platform;
    return &platform;
}
