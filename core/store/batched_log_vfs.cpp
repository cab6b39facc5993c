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

int readFile(sqlite3_file* f, void* into, int amount, sqlite3_int64 offset) {
    File* file = fileOf(f);
    if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
    return real(file).xRead(file->real, into, amount, offset);
}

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

int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    File* file = fileOf(f);
    if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
    return real(file).xTruncate(file->real, size);
}

int syncFile(sqlite3_file* f, int flags) {
    File* file = fileOf(f);
    if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
    return real(file).xSync(file->real, flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    File* file = fileOf(f);
    if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
    return real(file).xFileSize(file->real, size);
}

int lockFile(sqlite3_file* f, int level) { return real(fileOf(f)).xLock(fileOf(f)->real, level); }
int unlockFile(sqlite3_file* f, int level) { return real(fileOf(f)).xUnlock(fileOf(f)->real, level); }
int checkReservedLock(sqlite3_file* f, int* out) {
    return real(fileOf(f)).xCheckReservedLock(fileOf(f)->real, out);
}

int fileControl(sqlite3_file* f, int op, void* argument) {
    File* file = fileOf(f);
    if (const int rc = writeHeld(file); rc != SQLITE_OK) return rc;
    return real(file).xFileControl(file->real, op, argument);
}

int sectorSize(sqlite3_file* f) { return real(fileOf(f)).xSectorSize(fileOf(f)->real); }
int deviceCharacteristics(sqlite3_file* f) { return real(fileOf(f)).xDeviceCharacteristics(fileOf(f)->real); }

// The shared memory is the database's; it is where a commit is published to other connections.
int shmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    return real(fileOf(f)).xShmMap(fileOf(f)->real, page, pageSize, extend, out);
}

int shmLock(sqlite3_file* f, int offset, int count, int flags) {
    return real(fileOf(f)).xShmLock(fileOf(f)->real, offset, count, flags);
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

int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(fileOf(f)).xShmUnmap(fileOf(f)->real, deleteFlag); }

int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(fileOf(f)).xFetch(fileOf(f)->real, offset, amount, out);
}

int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(fileOf(f)).xUnfetch(fileOf(f)->real, offset, page);
}

// The same methods at each version SQLite's own file may have: a file never claims more than the
// file under it can do.
constexpr sqlite3_io_methods methodsAt(int version) {
    return {version,   closeFile,  readFile,   writeFile,   truncateFile, syncFile,
            fileSize,  lockFile,   unlockFile, checkReservedLock, fileControl, sectorSize,
            deviceCharacteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch, unfetch};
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
    file->base.pMethods = &METHODS[static_cast<std::size_t>(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    return SQLITE_OK;
}

// Everything else is the system's, called as the system's.
sqlite3_vfs makeVfs() {
    systemVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs = *systemVfs;
    vfs.iVersion = systemVfs->iVersion < 3 ? systemVfs->iVersion : 3;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
    vfs.pNext = nullptr;
    vfs.zName = "koralis-batched-log";
    vfs.pAppData = nullptr;
    vfs.xOpen = openFile;
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return systemLayer()->xDelete(systemLayer(), name, syncDir); };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return systemLayer()->xAccess(systemLayer(), name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return systemLayer()->xFullPathname(systemLayer(), name, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return systemLayer()->xDlOpen(systemLayer(), name); };
    vfs.xDlError = [](sqlite3_vfs*, int size, char* out) { systemLayer()->xDlError(systemLayer(), size, out); };
    vfs.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) {
        return systemLayer()->xDlSym(systemLayer(), library, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs*, void* library) { systemLayer()->xDlClose(systemLayer(), library); };
    vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) { return systemLayer()->xRandomness(systemLayer(), size, out); };
    vfs.xSleep = [](sqlite3_vfs*, int micros) { return systemLayer()->xSleep(systemLayer(), micros); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return systemLayer()->xCurrentTime(systemLayer(), out); };
    vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return systemLayer()->xGetLastError(systemLayer(), size, out); };
    if (vfs.iVersion >= 2) {
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
            return systemLayer()->xCurrentTimeInt64(systemLayer(), out);
        };
    }
    if (vfs.iVersion >= 3) {
        vfs.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
            return systemLayer()->xSetSystemCall(systemLayer(), name, call);
        };
        vfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) { return systemLayer()->xGetSystemCall(systemLayer(), name); };
        vfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) { return systemLayer()->xNextSystemCall(systemLayer(), name); };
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
