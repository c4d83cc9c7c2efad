/*
 * Turns the override, or else the first usable environment folder, into an absolute path and
 * creates it. An empty path from AbsoluteEnv tells DefaultFolder to try its next source.
 */
#include "engine/save/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "volleyrun";

fs::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return {};
    }
    fs::path path(value);
    // A relative value counts as unset, so the folder does not depend on where the program was
    // started.
    return path.is_absolute() ? path : fs::path();
}

fs::path DefaultFolder() {
    if (fs::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / kAppFolder;
    }
    if (fs::path home = AbsoluteEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / kAppFolder;
    }
    Log::Warning("save: no home folder is set; keeping data in the working directory");
    return fs::path("volleyrun-data");
}

}  // namespace

fs::path DataFolder::Resolve(const fs::path& saveDirOverride) {
    std::error_code ec;
    fs::path folder = saveDirOverride.empty() ? DefaultFolder() : saveDirOverride;
    if (fs::path absolute = fs::absolute(folder, ec); !ec) {
        // Normalising works on the text alone, so the folder need not exist yet: /a/b/../c becomes
        // /a/c.
        folder = absolute.lexically_normal();
    }
    // This sets ec afresh, so an error from the step above does not reach the check below. A
    // folder that already exists is no error.
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Warning("save: cannot create data folder {}: {}", folder.string(), ec.message());
    }
    return folder;
}

}  // namespace engine
