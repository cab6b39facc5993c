#include "host/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/api/errors.h"
#include "core/common/utf8.h"
#include "host/security/secret.h"

namespace koralis::host {
namespace {

constexpr const char* WRITE_FAILED = "Impossible d'écrire le fichier";

[[noreturn]] void fail(const char* action, const std::filesystem::path& path, int error) {
    throw FileError(std::string(action) + " « " + lossyUtf8(path.string()) +
                    " » : " + std::strerror(error));
}

// Closes on every path out, so a failed write leaks no descriptor.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(WRITE_FAILED, path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// The file a path names: through a symbolic link to the file it points at, so that saving over a
// link replaces the linked file rather than the link.
std::filesystem::path resolvedTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const auto target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target;
}

}  // namespace

FileWriter::FileWriter(const std::filesystem::path& requested) : path_(resolvedTarget(requested)) {
    const auto folder = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    struct stat existing {};
    const bool replacing = ::stat(path_.c_str(), &existing) == 0;
    // Hidden, in the same folder (a rename cannot cross file systems), never a name in use, and
    // short enough for the file system whatever the target's name.
    const std::string stem = path_.filename().string().substr(0, 200);
    temporary_ = folder / ("." + stem + "." + randomSecret().substr(0, 12) + ".tmp");
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) fail(WRITE_FAILED, path_, errno);
    if (replacing && ::fchmod(fd_, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd_);
        ::unlink(temporary_.c_str());
        fail(WRITE_FAILED, path_, error);
    }
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!finished_) ::unlink(temporary_.c_str());
}

void FileWriter::write(std::string_view bytes) { writeAll(fd_, bytes, path_); }

void FileWriter::finish() {
    if (::fsync(fd_) != 0) fail(WRITE_FAILED, path_, errno);
    // A full disk may only show at close on some file systems; the file must be complete.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(WRITE_FAILED, path_, errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail(WRITE_FAILED, path_, errno);
    finished_ = true;
    // The rename itself must reach the disk, or a power cut could bring back the old file.
    const auto folder = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    Fd directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
}

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    FileWriter file(path);
    file.write(bytes);
    file.finish();
}

std::string readWholeFile(const std::filesystem::path& path) {
    constexpr const char* action = "Impossible de lire le fichier";
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) fail(action, path, errno);
    std::string out;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(action, path, errno);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace koralis::host
