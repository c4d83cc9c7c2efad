#pragma once
// The desktop platform made of this folder's parts: SDL's window and sound, the GL renderer,
// xdg-open. The window module hands it out through its one exported function
// (DesktopModule::EntryName); everything else links it directly.

#include "platform/DesktopPlatform.h"

namespace platform {

class SdlDesktopPlatform final : public DesktopPlatform {
public:
    std::optional<int> Play(engine::Scene& scene, const Window::Settings& window,
                            const DesktopLoop::Settings& loop) override;
    std::unique_ptr<Canvas> OpenCanvas(int width, int height) override;
    bool SavePng(const Screenshot::Image& image, const std::filesystem::path& path) override;
    std::unique_ptr<engine::AudioDevice> CreateAudioDevice() override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace platform

// The window module's entry: the process's one desktop platform.
extern "C" platform::DesktopPlatform* VolleyRunDesktopPlatform();
