#include "core/common/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace koralis {
namespace {

bool isSpaceAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
        length = 1;
        return true;
    }
    // U+00A0 no-break space, U+202F narrow no-break space.
    if (c == 0xC2 && pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) == 0xA0) {
        length = 2;
        return true;
    }
    if (c == 0xE2 && pos + 2 < text.size() && static_cast<unsigned char>(text[pos + 1]) == 0x80 &&
        static_cast<unsigned char>(text[pos + 2]) == 0xAF) {
        length = 3;
        return true;
    }
    return false;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Maps the two-byte letters of Latin-1 and Latin Extended-A; everything else is copied.
template <class MapCodePoint>
std::string mapLetters(std::string_view text, MapCodePoint map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(map(static_cast<char32_t>(c)));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            appendUtf8(out, map(cp));
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

char32_t lowerCodePoint(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x138 && cp != 0x149) {
        // Latin Extended-A pairs letters as (upper, lower); the block shifts parity at 0x139-0x148
        // and 0x179-0x17E.
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper ? (cp % 2 == 1) : (cp % 2 == 0)) return cp + 1;
        return cp;
    }
    if (cp == 0x178) return 0xFF;
    return cp;
}

char32_t upperCodePoint(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x131 && cp != 0x138 && cp != 0x149) {
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper ? (cp % 2 == 0) : (cp % 2 == 1)) return cp - 1;
        return cp;
    }
    return cp;
}

}  // namespace

std::string trimText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t length = 0;
    while (begin < text.size() && isSpaceAt(text, begin, length)) begin += length;
    std::size_t end = begin;
    // Walk forward so that multi-byte spaces are recognised from their first byte.
    std::size_t lastNonSpaceEnd = begin;
    while (end < text.size()) {
        if (isSpaceAt(text, end, length)) {
            end += length;
        } else {
            const auto c = static_cast<unsigned char>(text[end]);
            std::size_t step = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
            end += step;
            lastNonSpaceEnd = std::min(end, text.size());
        }
    }
    return std::string(text.substr(begin, lastNonSpaceEnd - begin));
}

std::string lowerText(std::string_view text) { return mapLetters(text, lowerCodePoint); }

std::string upperText(std::string_view text) { return mapLetters(text, upperCodePoint); }

bool containsText(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

std::string joinPresent(std::initializer_list<std::optional<std::string_view>> pieces,
                        std::string_view separator) {
    std::string joined;
    for (const auto& piece : pieces) {
        if (!piece || piece->empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += *piece;
    }
    return joined;
}

std::string plainNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific);
        std::string text(buffer, end);
        // to_chars writes 1e+21 and 1e-07; the page writes 1e+21 and 1e-7.
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const char sign = exponent[0];
        exponent = exponent.substr(1);
        while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
        return mantissa + "e" + (sign == '-' ? "-" : "+") + exponent;
    }
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, end);
}

}  // namespace koralis
