#include "host/files/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/api/errors.h"
#include "host/files/utf8.h"

namespace koralis::host {
namespace {

[[noreturn]] void fail(const char* action, const std::filesystem::path& path, int error) {
    throw UserError(std::string(action) + " « " + lossyUtf8(path.string()) +
                    " » : " + std::strerror(error));
}

// Closes on every path out, so a failed write leaks no descriptor.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    constexpr const char* action = "Impossible d'écrire le fichier";
    Fd file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) fail(action, path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(action, path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // A full disk may only show at close on some file systems; the file must be complete.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) fail(action, path, errno);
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
