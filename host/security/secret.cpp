/*
 * Makes per-launch secrets as hex text from 32 system-random bytes, and compares a given secret
 * without stopping at the first differing character.
 */
#include "host/security/secret.h"

#include <cstdint>

#include "host/platform/random_bytes.h"

namespace koralis::host {

std::string randomSecret() {
    std::uint8_t bytes[32];
    fillWithRandomBytes(bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        // High nibble first: byte 0xA7 becomes "a7", so 32 bytes give 64 characters.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool sameSecret(std::string_view given, std::string_view expected) {
    // An empty expected secret matches nothing, not even an empty one given.
    if (expected.empty()) return false;
    unsigned difference = given.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(g ^ expected[i]);
    }
    return difference == 0;
}

}  // namespace koralis::host
