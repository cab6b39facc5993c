#pragma once
// The folder that holds koralis.db, and the lock that keeps it to one process.
#include <filesystem>
#include <optional>

namespace koralis {

inline constexpr const char* DATA_FILE_NAME = "koralis.db";
inline constexpr const char* LOCK_FILE_NAME = "koralis.lock";

// $XDG_DATA_HOME/koralis, else ~/.local/share/koralis.
std::filesystem::path defaultDataDir();

// Makes the folder ready and private to the user: creates it when it does not exist, tightens an
// existing one to 0700 and its data files to 0600, and creates koralis.db 0600 before SQLite
// opens it (SQLite gives its -wal and -shm files the mode of the database file). Throws a French
// UserError naming the folder when it cannot be written (a read-only disk, no right to write).
void ensureDataDir(const std::filesystem::path& dir);

// Held for the life of the process: a second process on the same folder is refused with a
// French UserError instead of sharing the file.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace koralis
