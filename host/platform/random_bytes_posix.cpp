/*
 * Fills a buffer from getrandom, looping because one call may return fewer bytes than asked.
 */
#include "host/platform/random_bytes.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace koralis::host {

void fillWithRandomBytes(std::span<std::uint8_t> bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0) {
            // An interrupted call is simply retried, keeping the bytes already gathered.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
}

}  // namespace koralis::host
