#pragma once
// Where the game keeps the player's files (the save, the log). The --save-dir flag wins; otherwise
// the XDG data folder: $XDG_DATA_HOME/volleyrun, or ~/.local/share/volleyrun when that variable is
// unset or not an absolute path (the XDG rule for invalid values).

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // Gives the folder as an absolute path and creates it. `saveDirOverride` is the flag's value,
    // empty when not given. With no usable home folder the working directory's "volleyrun-data"
    // is used. A folder that cannot be created is logged and still returned: the store then
    // reports it and keeps the run's progress in memory.
    static std::filesystem::path Resolve(const std::filesystem::path& saveDirOverride = {});
};

}  // namespace engine
