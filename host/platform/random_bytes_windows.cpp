/*
 * Fills a buffer from the system-preferred generator through BCryptGenRandom, in pieces no larger
 * than a ULONG can count.
 */
#include "host/platform/random_bytes.h"

#include <windows.h>
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include <algorithm>
#include <limits>
#include <system_error>

namespace koralis::host {

void fillWithRandomBytes(std::span<std::uint8_t> bytes) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        // Each request is capped at the ULONG maximum, so a larger buffer is filled over several
        // calls.
        const auto count = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - got, std::numeric_limits<ULONG>::max()));
        // With BCRYPT_USE_SYSTEM_PREFERRED_RNG, no algorithm handle is needed, hence nullptr.
        const NTSTATUS status = BCryptGenRandom(nullptr, bytes.data() + got, count, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (!BCRYPT_SUCCESS(status)) {
            throw std::system_error(static_cast<int>(status), std::system_category(), "BCryptGenRandom");
        }
        got += count;
    }
}

}  // namespace koralis::host
