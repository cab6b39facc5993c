/*
 * Prepares and guards the per-user data folder. It picks the default location from the
 * environment, then either creates the folder or checks that the path is a folder. It tightens the
 * folder to 0700 and the existing data files to 0600, checks that the folder can be written, and
 * creates the database file 0600. A folder that cannot be used is refused with a French UserError
 * that names it and gives a cause chosen from the errno. DataFolderLock then holds an exclusive,
 * non-blocking flock on the lock file for its whole life, so a second process on the same folder
 * fails at once.
 */
#include "core/store/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "core/api/errors.h"

namespace koralis {
namespace {

namespace fs = std::filesystem;

constexpr mode_t PRIVATE_FOLDER = 0700;
constexpr mode_t PRIVATE_FILE = 0600;

// What the shop owner can do about a folder the application cannot write, in French.
std::string reasonFor(int error) {
    switch (error) {
        case EROFS: return "le disque est en lecture seule";
        case EACCES:
        case EPERM: return "l'écriture y est refusée à cet utilisateur";
        case ENOSPC:
        case EDQUOT: return "le disque est plein";
        case ENOTDIR:
        case EEXIST: return "ce chemin n'est pas un dossier";
        default: return std::string("erreur du système : ") + std::strerror(error);
    }
}

[[noreturn]] void refuseFolder(const fs::path& dir, int error) {
    throw UserError("ZUZORIZ KORALIS ne peut pas écrire dans son dossier de données (" + dir.string() +
                    ") : " + reasonFor(error) +
                    ". Rendez ce dossier accessible en écriture, ou lancez ZUZORIZ KORALIS avec "
                    "--data-dir et un autre dossier.");
}

// The data files that exist, tightened to the owner alone; a file that cannot be changed is left
// for the open that follows to report.
void tightenDataFiles(const fs::path& dir) {
    const std::string data = DATA_FILE_NAME;
    for (const std::string& name : {data, data + "-wal", data + "-shm", std::string(LOCK_FILE_NAME)}) {
        const auto path = dir / name;
        struct stat info {};
        // Only regular files whose permission bits differ are changed, and a failed chmod is
        // ignored here.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07777) != PRIVATE_FILE) {
            ::chmod(path.c_str(), PRIVATE_FILE);
        }
    }
}

}  // namespace

std::filesystem::path defaultDataDir() {
    // An empty XDG_DATA_HOME counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "koralis";
    }
    const char* home = std::getenv("HOME");
    // With no HOME, the folder is relative to the working directory, for example
    // ./.local/share/koralis.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "koralis";
}

void ensureDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (!fs::exists(dir, error)) {
        fs::create_directories(dir, error);
        if (error) refuseFolder(dir, error.value());
    } else if (!fs::is_directory(dir, error)) {
        refuseFolder(dir, ENOTDIR);
    }
    struct stat info {};
    // A chmod that fails for any reason other than a read-only disk is let through, and the write
    // check below then decides.
    if (::stat(dir.c_str(), &info) == 0 && (info.st_mode & 07777) != PRIVATE_FOLDER &&
        ::chmod(dir.c_str(), PRIVATE_FOLDER) != 0 && errno == EROFS) {
        refuseFolder(dir, EROFS);
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) refuseFolder(dir, errno);
    tightenDataFiles(dir);
    const auto data = dir / DATA_FILE_NAME;
    // The mode applies only when O_CREAT makes the file, so a new koralis.db starts at 0600; an
    // existing one keeps the mode already tightened above.
    const int fd = ::open(data.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PRIVATE_FILE);
    if (fd < 0) refuseFolder(dir, errno);
    ::close(fd);
}

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
    const auto path = dir / LOCK_FILE_NAME;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, PRIVATE_FILE);
    if (fd_ < 0) refuseFolder(dir, errno);
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock lasts while fd_ stays
    // open, and O_CLOEXEC keeps programs started later from inheriting it.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        throw UserError("ZUZORIZ KORALIS est déjà ouvert sur ces données (" + dir.string() +
                        "). Utilisez la fenêtre déjà ouverte, ou fermez-la avant de relancer.");
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace koralis
