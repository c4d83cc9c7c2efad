#include "platform/loader/DesktopModule.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace platform {

DesktopModule::DesktopModule() : _file(BesideProgram()) {}

std::filesystem::path DesktopModule::BesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : program.parent_path()) / VR_DESKTOP_MODULE_FILE;
}

DesktopPlatform* DesktopModule::Load() {
    if (_tried) return _platform;
    _tried = true;
    // Every symbol is bound now, so that a module that does not fit this program fails here
    // with the linker's reason instead of at its first call.
    void* handle = dlopen(_file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        engine::Log::Error("cannot open the window module {}: {}", _file.string(), reason ? reason : "unknown error");
        return nullptr;
    }
    using Entry = DesktopPlatform* (*)();
    dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, EntryName));
    if (!entry) {
        const char* reason = dlerror();
        engine::Log::Error("cannot open the window module {}: {}", _file.string(),
                           reason ? reason : std::string(EntryName) + " is missing");
        dlclose(handle);
        return nullptr;
    }
    _platform = entry();
    return _platform;
}

}  // namespace platform
