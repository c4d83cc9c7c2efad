/*
 * Mounts the save folder with IDBFS and copies it in both directions. The script side is
 * asynchronous and reports back through the exported C functions: the load ends in
 * VolleyRunSavesLoaded, which runs the ready callback, and a copy ends in VolleyRunSavesSynced,
 * which starts the next one if a request is waiting. Requests made during a copy merge into a
 * single further copy.
 */
#include "platform/web/WebSaveFolder.h"

#include "engine/core/Log.h"
#include "platform/web/SqliteWriteWatch.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void(bool)> g_ready;
// False until a load has succeeded. Sync does nothing before that, so a folder not yet filled
// cannot replace what the browser kept.
bool g_persistent = false;
bool g_syncing = false;
bool g_pending = false;
// Limits the log to the first failed copy; later ones are only counted.
bool g_warned = false;
int g_done = 0;
int g_failed = 0;

void StartSync();

}  // namespace

// Called from the page's script when the load or a copy ends.
extern "C" {

// The script frees the error text after this returns, so it must not be kept.
EMSCRIPTEN_KEEPALIVE void VolleyRunSavesLoaded(int persistent, const char* error) {
    g_persistent = persistent != 0;
    if (!g_persistent) {
        engine::Log::Warning("save: the browser keeps no storage for this page ({}); progress lasts this session only",
                             error ? error : "unknown reason");
    }
    // The callback is taken out before it runs, so it cannot run twice.
    if (auto ready = std::exchange(g_ready, nullptr)) ready(g_persistent);
}

EMSCRIPTEN_KEEPALIVE void VolleyRunSavesSynced(const char* error) {
    g_syncing = false;
    if (error) {
        ++g_failed;
        if (!g_warned) {
            engine::Log::Warning("save: the browser did not keep the latest progress ({}); the game goes on and tries again",
                                 error);
        }
        g_warned = true;
    } else {
        ++g_done;
    }
    // After a failure too, only a waiting request starts a copy at once; otherwise the next write
    // or page hide does.
    if (std::exchange(g_pending, false)) StartSync();
}

EMSCRIPTEN_KEEPALIVE void VolleyRunPageHidden() { platform::WebSaveFolder::Sync(); }

}  // extern "C"

// The page's side: IDBFS, the copies and the page-hide hooks.
EM_JS(void, vr_saves_mount, (const char* pathText), {
    var path = UTF8ToString(pathText);
    var report = function(persistent, error) {
        var text = error ? String(error && error.message || error) : null;
        // The text is copied to the program's heap for the call and has to be freed here
        // afterwards.
        var pointer = text ? stringToNewUTF8(text) : 0;
        _VolleyRunSavesLoaded(persistent ? 1 : 0, pointer);
        if (pointer) _free(pointer);
    };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        report(false, e);
        return;
    }
    var hidden = function() { _VolleyRunPageHidden(); };
    document.addEventListener('visibilitychange', function() {
        // The event also fires when the page comes back, which needs no copy.
        if (document.visibilityState === 'hidden') hidden();
    });
    window.addEventListener('pagehide', hidden);
    try {
        // True copies from IndexedDB into memory; the false in vr_saves_sync copies the other way.
        FS.syncfs(true, function(error) { report(!error, error); });
    } catch (e) {
        report(false, e);
    }
});

EM_JS(void, vr_saves_sync, (), {
    var done = function(error) {
        var text = error ? String(error && error.message || error) : null;
        var pointer = text ? stringToNewUTF8(text) : 0;
        _VolleyRunSavesSynced(pointer);
        if (pointer) _free(pointer);
    };
    try {
        FS.syncfs(false, done);
    } catch (e) {
        // An exception has to end the copy as well, or g_syncing would stay set and later requests
        // would wait for good.
        done(e);
    }
});

namespace {

void StartSync() {
    // Set before the script runs, because an exception there reports back within the call and
    // clears it.
    g_syncing = true;
    vr_saves_sync();
}

}  // namespace

namespace platform {

void WebSaveFolder::Load(const std::string& path, std::function<void(bool)> ready) {
    SqliteWriteWatch::Install();
    // Stored before mounting, since a failed mount reports within that call.
    g_ready = std::move(ready);
    vr_saves_mount(path.c_str());
}

bool WebSaveFolder::Persistent() { return g_persistent; }

void WebSaveFolder::AfterFrame() {
    if (SqliteWriteWatch::TakeWrites()) Sync();
}

void WebSaveFolder::Sync() {
    if (!g_persistent) return;
    if (g_syncing) {
        g_pending = true;
        return;
    }
    StartSync();
}

bool WebSaveFolder::Busy() { return g_syncing || g_pending; }

int WebSaveFolder::SyncsDone() { return g_done; }
int WebSaveFolder::SyncsFailed() { return g_failed; }

}  // namespace platform
