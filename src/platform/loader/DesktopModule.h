#pragma once
// The native program's way to the desktop platform. The window, GL and audio libraries (SDL2,
// X11, Wayland, PulseAudio, their codecs: some fifty shared objects) live in a module built
// beside the executable, which is loaded only when a run asks for a window, an offscreen
// picture or sound; a headless run starts without mapping or relocating any of them.
//
// The module is linked without the engine: it uses the executable's own engine (exported by
// it), so there is one Scene, Input, Time and Log, whichever side calls them.

#include "platform/DesktopPlatform.h"

#include <filesystem>

namespace platform {

class DesktopModule {
public:
    // The function the module exports, returning its DesktopPlatform.
    static constexpr const char* EntryName = "VolleyRunDesktopPlatform";

    // The module beside the running program (found through /proc/self/exe).
    DesktopModule();
    explicit DesktopModule(std::filesystem::path file) : _file(std::move(file)) {}

    // Loads the module on the first call and keeps it for the life of the process (objects it
    // made, such as the audio device, outlive any caller). Null when it cannot be loaded:
    // "cannot open the window module <path>: <reason>" is logged once.
    DesktopPlatform* Load();

    const std::filesystem::path& file() const { return _file; }

    // Where the module is looked for: the running program's folder, under the name the build
    // gives it.
    static std::filesystem::path BesideProgram();

private:
    std::filesystem::path _file;
    DesktopPlatform* _platform = nullptr;
    bool _tried = false;
};

}  // namespace platform
