#pragma once
// UTF-8 → WinAnsiEncoding (Windows-1252), the one-byte encoding of the standard PDF fonts.
//
// The documents use the base-14 Helvetica without embedding it, so every text must be written
// in the font's own encoding. Latin-1 maps onto itself; the typographic signs French text uses
// (’ “ ” — – … • € œ Œ Ÿ …) take their Windows-1252 places; anything else, control characters
// and broken UTF-8 included, becomes "?" so that a text never breaks the page.
#include <string>
#include <string_view>

namespace koralis::pdf {

std::string toWinAnsi(std::string_view utf8);

// One code point of UTF-8, or U+FFFD for a broken sequence. `pos` moves past what was read.
char32_t nextCodePoint(std::string_view utf8, std::size_t& pos);

}  // namespace koralis::pdf
