#pragma once
// One running copy of the program per data folder. Two copies on one save would each write
// their own progress over the other's, and SQLite's lock would make the loser's writes wait for
// the busy timeout in the middle of a frame and then drop them. So the first copy holds an
// advisory lock on "instance.lock" in the folder for as long as it runs, and a later copy that
// finds it taken is refused at start. The lock goes with the process, however it ends (a crash
// or a kill included), so a stale file never blocks the next start.

#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        // This process is the folder's one running copy.
        Held,
        // Another running process holds the folder.
        HeldElsewhere,
        // No lock file can be made (a read-only folder): nothing can be saved there either, so
        // there is nothing to protect and the run goes on.
        Unavailable,
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    int _fd = -1;
    State _state = State::Unavailable;
};

}  // namespace engine
