/*
 * Puts a wrapper in front of SQLite's default VFS: Install copies that VFS, replaces opening and
 * deleting, and registers the copy as the default. A file opened through it gets a handle whose
 * methods forward to the real handle. Writing, truncating and deleting also raise one shared flag,
 * which TakeWrites reads and clears. The flag says that a change was attempted, not which file it
 * touched or whether it succeeded.
 */
#include "platform/web/SqliteWriteWatch.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace platform {
namespace {

bool g_written = false;
// Stays null until Install has a layer to wrap, so it doubles as the mark that the wrapper is in
// place.
sqlite3_vfs* g_real = nullptr;
// SQLite keeps the address of this object and open handles point at g_methods, so both need static
// lifetime.
sqlite3_vfs g_watch{};
sqlite3_io_methods g_methods{};

// Our file handle: the real layer's handle lives right behind it, in the same allocation.
struct WatchedFile {
    // Has to stay the first member: SQLite hands us a sqlite3_file*, and the casts rely on both
    // having the same address.
    sqlite3_file base;
    // Points into the same allocation, so there is nothing to free separately.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

// Only the real handle is closed; the memory around both handles is SQLite's.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Raised before the call and whatever it returns, so a write that fails halfway still counts
    // as a change.
    g_written = true;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    g_written = true;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// Shared memory came with version 2 of the file methods and memory mapping with 3: a handle
// of an older kind answers as SQLite expects from one without them.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // The check needs the real handle's version, because our own method table claims version 3 for
    // every handle.
    if (Real(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (Real(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    if (Real(f)->pMethods->iVersion >= 2) Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    // An older handle never mapped anything, so there is nothing to undo and this succeeds.
    return Real(f)->pMethods->iVersion >= 2 ? Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag) : SQLITE_OK;
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    *out = nullptr;
    // Success with a null page makes SQLite fall back to xRead.
    if (Real(f)->pMethods->iVersion < 3) return SQLITE_OK;
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->iVersion >= 3 ? Real(f)->pMethods->xUnfetch(Real(f), offset, page) : SQLITE_OK;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    // SQLite allocates szOsFile bytes for a handle. With 4-byte pointers WatchedFile takes 8 of
    // them, so the real handle starts at byte 8.
    watched->real = reinterpret_cast<sqlite3_file*>(watched + 1);
    // The real layer gets itself as the VFS argument, not the wrapper SQLite called.
    const int rc = g_real->xOpen(g_real, name, watched->real, flags, outFlags);
    // SQLite calls xClose only on a handle whose methods are set.
    watched->base.pMethods = watched->real->pMethods ? &g_methods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // Counts as a change because, in SQLite's default journal mode, deleting the journal is what
    // completes a commit.
    g_written = true;
    return g_real->xDelete(g_real, name, syncDir);
}

}  // namespace

bool SqliteWriteWatch::Install() {
    // Wrapping twice would find our own VFS as the default, and Open would then call itself
    // without end.
    if (g_real) return true;
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real) {
        engine::Log::Warning("save: SQLite has no file system layer to watch; saves are copied only when the page is hidden");
        return false;
    }
    // Everything but opening and deleting goes straight to the real layer.
    g_watch = *real;
    g_watch.zName = "volleyrun-watch";
    // Room for both handles: a real layer that asks for 40 bytes gives 48 with an 8-byte
    // WatchedFile.
    g_watch.szOsFile = static_cast<int>(sizeof(WatchedFile)) + real->szOsFile;
    // The copied link belongs to the real layer's place in SQLite's list; registering sets a new
    // one.
    g_watch.pNext = nullptr;
    g_watch.xOpen = Open;
    g_watch.xDelete = Delete;
    // The values follow the field order of sqlite3_io_methods, starting with the version.
    g_methods = sqlite3_io_methods{3,        Close,     Read,       Write,    Truncate,
                                   Sync,     FileSize,  Lock,       Unlock,   CheckReservedLock,
                                   FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
                                   ShmBarrier, ShmUnmap, Fetch, Unfetch};
    // Set before registering, so Open and Delete have their target as soon as SQLite can reach
    // them.
    g_real = real;
    // The 1 makes the wrapper the default, which is what connections opened without a VFS name
    // use.
    if (sqlite3_vfs_register(&g_watch, 1) != SQLITE_OK) {
        g_real = nullptr;
        engine::Log::Warning("save: SQLite refused the write watch; saves are copied only when the page is hidden");
        return false;
    }
    return true;
}

bool SqliteWriteWatch::TakeWrites() {
    const bool written = g_written;
    // Clearing on read reports each change once, so a second caller would take changes away from
    // the first.
    g_written = false;
    return written;
}

}  // namespace platform
