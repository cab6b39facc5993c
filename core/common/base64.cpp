/*
 * Encodes bytes as standard Base64 with "=" padding. Each group of up to three bytes becomes four
 * characters. A missing second or third byte counts as zero, and its character is written as "=".
 */
#include "core/common/base64.h"

namespace koralis {

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char ALPHABET[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for every started group of three bytes: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const bool second = i + 1 < bytes.size();
        const bool third = i + 2 < bytes.size();
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                                (second ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (third ? bytes[i + 2] : 0);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        // With one byte left, only the first two characters come from `n` and the rest are "==".
        // With two bytes left, one "=" ends the text.
        out += second ? ALPHABET[(n >> 6) & 63] : '=';
        out += third ? ALPHABET[n & 63] : '=';
    }
    return out;
}

}  // namespace koralis
