/*
 * Trims and collapses the page's white space, maps letter case, joins optional pieces and writes
 * numbers the way the page does, so that both sides produce the same bytes. The helper
 * spaceLengthAt decodes the UTF-8 sequence at a byte position and reports its length only when it
 * is one of isPageSpace's characters. trimText and collapseSpaces both walk the text with it, and
 * collapseSpaces trims first. Case mapping takes an ASCII-only shortcut and hands any other text
 * to ICU in the root locale. No function here keeps state between calls.
 */
#include "core/common/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace koralis {
namespace {

// The page's white space (what String.trim() removes and /\s/ matches): ASCII tab to carriage
// return and space, the no-break spaces (U+00A0, U+202F), the typographic spaces U+2000–U+200A,
// the line and paragraph separators, U+1680, U+205F, U+3000 and the byte-order mark.
bool isPageSpace(char32_t cp) {
    // The range from '\t' to '\r' covers the five ASCII controls 0x09 to 0x0D: tab, line feed,
    // vertical tab, form feed and carriage return.
    return cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// The length in bytes of the white space starting at `pos`, 0 when none starts there.
std::size_t spaceLengthAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // An ASCII byte is a whole character, so it is tested directly.
    if (lead < 0x80) return isPageSpace(lead) ? 1 : 0;
    // Only two- and three-byte leads are decoded, because every space in isPageSpace lies below
    // U+10000. A four-byte lead or a stray continuation byte therefore gives 0.
    std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    // A sequence cut short by the end of the text is not a space.
    if (length == 0 || pos + length > text.size()) return 0;
    // Keeps the lead's payload bits: five for two bytes, four for three. For example, no-break
    // space C2 A0 gives 0x02, then (0x02 << 6) | 0x20 = 0xA0, which is a space of length 2.
    char32_t cp = lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        // A byte that is not a continuation byte stops the decoding with 0, so the caller reads
        // this position as a non-space.
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    return isPageSpace(cp) ? length : 0;
}

enum class Case { Lower, Upper };

std::string mapCase(std::string_view text, Case to) {
    // In the root locale ASCII letters map to ASCII letters; most names and searches are ASCII.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out) {
            if (to == Case::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (to == Case::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        return out;
    }
    // The whole text is mapped in one call, so context rules such as final sigma can see the
    // neighbouring letters.
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (to == Case::Lower) unicode.toLower(icu::Locale::getRoot());
    else unicode.toUpper(icu::Locale::getRoot());
    // A fresh string is built because the mapped text can differ in byte length from the input.
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace

// The first loop skips the leading spaces. The second loop keeps lastNonSpaceEnd just past the
// last non-space byte. For example, bytes 20 20 61 C2 A0 give begin 2 and lastNonSpaceEnd 3, so
// the result is "a".
std::string trimText(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = spaceLengthAt(text, begin);
        if (length == 0) break;
        begin += length;
    }
    // Walk forward so that multi-byte spaces are recognised from their first byte.
    std::size_t end = begin;
    std::size_t lastNonSpaceEnd = begin;
    while (end < text.size()) {
        const std::size_t length = spaceLengthAt(text, end);
        if (length > 0) {
            end += length;
        } else {
            // A non-space byte is passed one byte at a time. The continuation bytes of a
            // multi-byte letter never start a space, because spaceLengthAt returns 0 for them.
            ++end;
            lastNonSpaceEnd = end;
        }
    }
    return std::string(text.substr(begin, lastNonSpaceEnd - begin));
}

std::optional<std::string> presentText(std::string_view text) {
    std::string trimmed = trimText(text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::string collapseSpaces(std::string_view text) {
    const std::string trimmed = trimText(text);
    std::string out;
    out.reserve(trimmed.size());
    bool inSpace = false;
    for (std::size_t pos = 0; pos < trimmed.size();) {
        if (const std::size_t length = spaceLengthAt(trimmed, pos)) {
            inSpace = true;
            pos += length;
            continue;
        }
        if (inSpace) out += ' ';
        inSpace = false;
        out += trimmed[pos++];
    }
    return out;
}

std::string lowerText(std::string_view text) { return mapCase(text, Case::Lower); }

std::string upperText(std::string_view text) { return mapCase(text, Case::Upper); }

// The match is exact on bytes, and an empty needle is found in any haystack.
bool containsText(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

std::string joinPresent(std::initializer_list<std::optional<std::string_view>> pieces,
                        std::string_view separator) {
    std::string joined;
    for (const auto& piece : pieces) {
        // An absent piece and an empty piece are both skipped, and the separator goes only between
        // pieces that are written. For example, {nullopt, "A2894"} gives "A2894".
        if (!piece || piece->empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += *piece;
    }
    return joined;
}

std::string plainNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it is written "0".
    if (value == 0) return "0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    // These are the page's bounds for exponent form: 1e21 and above, or below 1e-6.
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        // The shortest round-trip form is used. For example, 1.5e-7 comes out as "1.5e-07", is
        // split into mantissa "1.5", sign '-' and exponent "07", and is rebuilt as "1.5e-7".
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
    // The shortest fixed form: 1500000 gives "1500000" and 0.5 gives "0.5".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, end);
}

}  // namespace koralis
