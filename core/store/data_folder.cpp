#include "core/store/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "core/api/errors.h"

namespace koralis {

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "koralis";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "koralis";
}

void ensureDataDir(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    if (fs::exists(dir)) return;
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
}

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
    const auto path = dir / "koralis.lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "open " + path.string());
    }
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
