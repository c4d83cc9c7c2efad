/*
 * Opens the lock file and tries once, without waiting, for an exclusive lock on it, leaving the
 * outcome in _state. The descriptor is kept open only when the lock was won, because the lock
 * lasts as long as it does.
 */
#include "engine/save/DataFolderLock.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _path(folder / "instance.lock") {
    // O_CLOEXEC closes the descriptor in a program this one executes, which could otherwise keep
    // the lock held.
    _fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        Log::Warning("save: cannot make the lock file {}: {}", _path.string(), std::strerror(errno));
        return;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        return;
    }
    _state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    if (_state == State::Unavailable) {
        Log::Warning("save: cannot lock {}: {}", _path.string(), std::strerror(errno));
    }
    ::close(_fd);
    _fd = -1;
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file stays, empty, for the next start to lock again.
    if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
