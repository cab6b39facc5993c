#pragma once
// UTF-8 → WinAnsiEncoding (Windows-1252), the one-byte encoding of the standard PDF fonts.
//
// The documents use the base-14 Helvetica without embedding it, so every text must be written
// in the font's own encoding. The text is first brought to its composed form (NFC), so that an
// accent typed as a separate mark (e + U+0301) prints as the letter é. Latin-1 maps onto itself;
// the typographic signs French text uses (’ “ ” — – … • € œ Œ Ÿ …) take their Windows-1252
// places; the usual look-alikes print as their plain forms (the narrow and thin spaces browsers
// put in French numbers as a no-break space, the minus sign and hyphens as "-", a tab as a
// space, zero-width marks as nothing); anything else, control characters and broken UTF-8
// included, becomes "?" so that a text never breaks the page.
#include <string>
#include <string_view>

namespace koralis::pdf {

std::string toWinAnsi(std::string_view utf8);

}  // namespace koralis::pdf
