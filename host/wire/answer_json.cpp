/*
 * Turns answer JSON into text: `encodeBase64` writes the standard padded alphabet,
 * `binaryAsBase64` walks the value recursively and swaps each binary node for its base64 string,
 * and `answerText` does both on its own copy and dumps the result compactly.
 */
#include "host/wire/answer_json.h"

namespace koralis::host {

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes gives four characters: 4 bytes give 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Writing the test as `i + 2 < size` avoids unsigned underflow on short input and leaves any
    // last one or two bytes for padding.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t triple = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(triple >> 18) & 63];
        out += alphabet[(triple >> 12) & 63];
        out += alphabet[(triple >> 6) & 63];
        out += alphabet[triple & 63];
    }
    // One leftover byte gives two characters plus "=="; two leftover bytes give three characters
    // plus "=".
    if (const std::size_t left = bytes.size() - i; left > 0) {
        const std::uint32_t triple = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0);
        out += alphabet[(triple >> 18) & 63];
        out += alphabet[(triple >> 12) & 63];
        out += left == 2 ? alphabet[(triple >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void binaryAsBase64(nlohmann::json& value) {
    // Answers are built by the core from bounded input, so their depth is bounded too.
    if (value.is_binary()) {
        value = encodeBase64(value.get_binary());
    } else if (value.is_structured()) {
        // Iterating an object yields its values and iterating an array yields its elements, so
        // binary data nested at any depth is replaced.
        for (auto& child : value) binaryAsBase64(child);
    }
}

std::string answerText(nlohmann::json value) {
    binaryAsBase64(value);
    // Compact output with non-ASCII characters kept as UTF-8; the replace handler writes U+FFFD
    // for invalid bytes instead of throwing.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace koralis::host
