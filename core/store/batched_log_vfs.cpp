#include "core/store/batched_log_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace koralis {
namespace {

// A commit larger than this (a restore, a rebuild of the search tables) writes as it goes.
constexpr std::size_t MAX_HELD_BYTES = 1 << 20;
// The system's write takes less than 128 KiB at a time (it writes nothing of a larger piece).
constexpr std::size_t MAX_WRITE_BYTES = 31 * 4096;

// The system's file layer, under this one.
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs* systemLayer() { return systemVfs; }

// One open file: SQLite's own file object follows this one in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    // A log only: the appends not yet written, and where they start in the file.
    std::vector<char>* held;
    sqlite3_int64 heldAt;
    // A log: the database it belongs to; a database: its log, while open.
    File* database;
    File* log;
};

File* fileOf(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
const sqlite3_io_methods& real(File* file) { return *file->real->pMethods; }

// Writes what the log holds. Nothing stays held after a failure: SQLite, told of it, writes the
// transaction's frames again from where its log ends.
int writeHeld(File* file) {
    if (!file->held) return SQLITE_OK;
    int rc = SQLITE_OK;
    const auto& held = *file->held;
    for (std::size_t done = 0; done < held.size() && rc == SQLITE_OK; done += MAX_WRITE_BYTES) {
        const std::size_t piece = std::min(MAX_WRITE_BYTES, held.size() - done);
        rc = real(file).xWrite(file->real, held.data() + done, static_cast<int>(piece),
                               file->heldAt + static_cast<sqlite3_int64>(done));
    }
    file->held->clear();
    return rc;
}

int closeFile(sqlite3_file* f) {
    File* file = fileOf(f);
    const int held = writeHeld(file);
    if (file->database) file->database->log = nullptr;
    if (file->log) file->log->database = nullptr;
    delete file->held;
    file->held = nullptr;
    const int rc = real(file).xClose(file->real);
    return held != SQLITE_OK ? held : rc;
}

// A method of the file under this one, called with the same arguments.
template <auto Method>
struct Passed;
template <class Result, class... Args, Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
struct Passed<Method> {
    static Result call(sqlite3_file* f, Args... args) {
        File* file = fileOf(f);
        return (real(file).*Method)(file->real, args...);
    }
};

// The same, once what the log holds is written: every use of the log but an append sees it whole.
template <auto Method>
struct AfterHeld;
template <class... Args, int (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
struct AfterHeld<Method> {
    static int call(sqlite3_file* f, Args... args) {
        File* file = fileOf(f);
        if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
        return (real(file).*Method)(file->real, args...);
    }
};

int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File* file = fileOf(f);
    if (!file->held) return real(file).xWrite(file->real, data, amount, offset);
    auto& held = *file->held;
    const auto size = static_cast<std::size_t>(amount);
    const bool follows = offset == file->heldAt + static_cast<sqlite3_int64>(held.size());
    if (!held.empty() && (!follows || held.size() + size > MAX_HELD_BYTES)) {
        if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
    }
    if (size > MAX_HELD_BYTES) return real(file).xWrite(file->real, data, amount, offset);
    if (held.empty()) file->heldAt = offset;
    const auto* bytes = static_cast<const char*>(data);
    held.insert(held.end(), bytes, bytes + size);
    return SQLITE_OK;
}

// SQLite publishes a commit between two copies of the log's header with this barrier in between.
// A commit synced its log, so nothing is held here; a connection that does not sync at commit
// would publish frames still held: they are written now, and its log writes straight through
// from then on. If that write fails the commit must not become visible with frames missing from
// the file, and a barrier cannot refuse: the process stops, and the next open recovers the log
// up to its last whole commit.
void shmBarrier(sqlite3_file* f) {
    File* file = fileOf(f);
    if (File* log = file->log; log && log->held && !log->held->empty()) {
        if (writeHeld(log) != SQLITE_OK) std::abort();
        delete log->held;
        log->held = nullptr;
    }
    real(file).xShmBarrier(file->real);
}

// The same methods at each version SQLite's own file may have: a file never claims more than the
// file under it can do.
constexpr sqlite3_io_methods methodsAt(int version) {
    using M = sqlite3_io_methods;
    return {version,
            closeFile,
            AfterHeld<&M::xRead>::call,
            writeFile,
            AfterHeld<&M::xTruncate>::call,
            AfterHeld<&M::xSync>::call,
            AfterHeld<&M::xFileSize>::call,
            Passed<&M::xLock>::call,
            Passed<&M::xUnlock>::call,
            Passed<&M::xCheckReservedLock>::call,
            AfterHeld<&M::xFileControl>::call,
            Passed<&M::xSectorSize>::call,
            Passed<&M::xDeviceCharacteristics>::call,
            // The shared memory is the database's; it is where a commit is published.
            Passed<&M::xShmMap>::call,
            Passed<&M::xShmLock>::call,
            shmBarrier,
            Passed<&M::xShmUnmap>::call,
            Passed<&M::xFetch>::call,
            Passed<&M::xUnfetch>::call};
}
constexpr std::array<sqlite3_io_methods, 3> METHODS{methodsAt(1), methodsAt(2), methodsAt(3)};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = fileOf(f);
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    file->held = nullptr;
    file->heldAt = 0;
    file->database = nullptr;
    file->log = nullptr;
    const int rc = systemLayer()->xOpen(systemLayer(), name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) {
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    if ((flags & SQLITE_OPEN_WAL) && name) {
        file->held = new (std::nothrow) std::vector<char>();
        if (!file->held) {
            file->real->pMethods->xClose(file->real);
            return SQLITE_NOMEM;
        }
        file->database = fileOf(sqlite3_database_file_object(name));
        file->database->log = file;
    }
    const int version = file->real->pMethods->iVersion;
    file->base.pMethods = &METHODS[static_cast<std::size_t>(std::clamp(version, 1, 3)) - 1];
    return SQLITE_OK;
}

// A method of the system's layer, called as the system's.
template <auto Method>
struct Forwarded;
template <class Result, class... Args, Result (*sqlite3_vfs::*Method)(sqlite3_vfs*, Args...)>
struct Forwarded<Method> {
    static Result call(sqlite3_vfs*, Args... args) { return (systemLayer()->*Method)(systemLayer(), args...); }
};

// Everything but the opening of a file is the system's.
sqlite3_vfs makeVfs() {
    systemVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs = *systemVfs;
    vfs.iVersion = systemVfs->iVersion < 3 ? systemVfs->iVersion : 3;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
    vfs.pNext = nullptr;
    vfs.zName = "koralis-batched-log";
    vfs.pAppData = nullptr;
    vfs.xOpen = openFile;
    using V = sqlite3_vfs;
    vfs.xDelete = Forwarded<&V::xDelete>::call;
    vfs.xAccess = Forwarded<&V::xAccess>::call;
    vfs.xFullPathname = Forwarded<&V::xFullPathname>::call;
    vfs.xDlOpen = Forwarded<&V::xDlOpen>::call;
    vfs.xDlError = Forwarded<&V::xDlError>::call;
    vfs.xDlSym = Forwarded<&V::xDlSym>::call;
    vfs.xDlClose = Forwarded<&V::xDlClose>::call;
    vfs.xRandomness = Forwarded<&V::xRandomness>::call;
    vfs.xSleep = Forwarded<&V::xSleep>::call;
    vfs.xCurrentTime = Forwarded<&V::xCurrentTime>::call;
    vfs.xGetLastError = Forwarded<&V::xGetLastError>::call;
    if (vfs.iVersion >= 2) vfs.xCurrentTimeInt64 = Forwarded<&V::xCurrentTimeInt64>::call;
    if (vfs.iVersion >= 3) {
        vfs.xSetSystemCall = Forwarded<&V::xSetSystemCall>::call;
        vfs.xGetSystemCall = Forwarded<&V::xGetSystemCall>::call;
        vfs.xNextSystemCall = Forwarded<&V::xNextSystemCall>::call;
    }
    return vfs;
}

}  // namespace

const char* batchedLogVfs() {
    static sqlite3_vfs vfs;
    static std::once_flag registered;
    std::call_once(registered, [] {
        vfs = makeVfs();
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}

}  // namespace koralis
