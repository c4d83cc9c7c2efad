#pragma once
// The save folder of the web build: an in-memory folder that the browser keeps in IndexedDB.
// Load mounts it and copies back what the browser kept (asynchronous: the game starts in the
// callback). After a frame in which SQLite wrote (SqliteWriteWatch) and when the page is
// hidden or closed, the folder is copied to IndexedDB again. One copy runs at a time; a request
// during a copy runs once it ends. Each copy is one IndexedDB transaction, so a copy that fails
// or is cut off by the closing page leaves the previous copy whole: at most the progress since
// it is lost, and the store never sees half of a commit.
//
// When the browser refuses IndexedDB (private windows, storage switched off) the folder still
// works for the session; Persistent() says so and the page tells the player once.

#include <functional>
#include <string>

namespace platform {

class WebSaveFolder {
public:
    // Mounts `path` and loads it; `ready` runs once, after the load, with Persistent()'s answer.
    static void Load(const std::string& path, std::function<void(bool persistent)> ready);
    static bool Persistent();
    // Copies the folder to IndexedDB when SQLite wrote since the last frame. Once a frame.
    static void AfterFrame();
    // Starts a copy now (or after the one running).
    static void Sync();
    // Whether a copy runs or waits.
    static bool Busy();
    // Copies finished, and failed, since the start (for the page's facts).
    static int SyncsDone();
    static int SyncsFailed();
};

}  // namespace platform
