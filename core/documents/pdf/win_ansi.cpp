#include "core/documents/pdf/win_ansi.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace koralis::pdf {
namespace {

// The code points that Windows-1252 places in 0x80–0x9F.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> SPECIALS = {{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

constexpr char NO_BREAK_SPACE = '\xA0';
constexpr char UNPRINTABLE = '?';

// What a character outside the font prints as: nullopt to print nothing, else one byte.
std::optional<char> lookAlike(char32_t cp) {
    switch (cp) {
        case '\t': return ' ';
        // Narrow, thin, hair, figure and punctuation spaces: French numbers and units
        // ("1 234 Ar", "10 %") must not break there.
        case 0x202F: case 0x2009: case 0x200A: case 0x2007: case 0x2008: return NO_BREAK_SPACE;
        case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
        case 0x2006: case 0x205F: case 0x3000: return ' ';
        // Minus sign, hyphen, non-breaking hyphen, figure dash, small and full-width hyphen-minus.
        case 0x2212: case 0x2010: case 0x2011: case 0x2012: case 0xFE63: case 0xFF0D: return '-';
        // The modifier apostrophe (ŉ upper-cased gives ʼN) prints as the typographic one.
        case 0x02BC: return '\x92';
        // Zero-width space and joiners, word joiner, byte-order mark.
        case 0x200B: case 0x200C: case 0x200D: case 0x2060: case 0xFEFF: return std::nullopt;
        default: break;
    }
    const auto special = std::find_if(SPECIALS.begin(), SPECIALS.end(),
                                      [cp](const auto& entry) { return entry.first == cp; });
    if (special != SPECIALS.end()) return static_cast<char>(special->second);
    return UNPRINTABLE;
}

bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

const icu::Normalizer2& composedForm() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) {
        throw std::runtime_error(std::string("Unicode NFC unavailable: ") + u_errorName(status));
    }
    return *nfc;
}

}  // namespace

std::string toWinAnsi(std::string_view utf8) {
    if (plainAscii(utf8)) return std::string(utf8);
    // Broken UTF-8 comes in as U+FFFD, which prints as "?" like any other stranger.
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString composed = composedForm().normalize(text, status);
    const icu::UnicodeString& chosen = U_SUCCESS(status) ? composed : text;

    std::string out;
    out.reserve(utf8.size());
    for (int32_t i = 0; i < chosen.length(); i = chosen.moveIndex32(i, 1)) {
        const auto cp = static_cast<char32_t>(chosen.char32At(i));
        if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
        } else if (const auto printed = lookAlike(cp)) {
            out += *printed;
        }
    }
    return out;
}

}  // namespace koralis::pdf
