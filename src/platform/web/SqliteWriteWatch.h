#pragma once
// Tells when SQLite has written to any file since it was last asked, so the save folder is
// copied to the browser's storage after each commit and not on frames that changed nothing.
// It wraps SQLite's default file system layer and becomes the default itself: the engine's
// store opens its file as always and knows nothing of it. Install before the store opens.

namespace platform {

class SqliteWriteWatch {
public:
    // Safe to call more than once. False (logged) when SQLite refuses the wrapper; writes are
    // then never seen, and the folder is only copied when the page is hidden.
    static bool Install();
    // Whether a file was written, truncated or deleted since the last call.
    static bool TakeWrites();
};

}  // namespace platform
