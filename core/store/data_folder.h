#pragma once
// The folder that holds koralis.db, and the lock that keeps it to one process.
#include <filesystem>
#include <optional>

namespace koralis {

inline constexpr const char* DATA_FILE_NAME = "koralis.db";

// $XDG_DATA_HOME/koralis, else ~/.local/share/koralis.
std::filesystem::path defaultDataDir();

// Creates the folder (private to the user) when it does not exist yet.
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
