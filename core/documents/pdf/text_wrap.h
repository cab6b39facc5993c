#pragma once
// Measuring and wrapping WinAnsi-encoded text with the advance widths of a font.
//
// Wrapping is greedy: words (separated by spaces; a no-break space holds its neighbours
// together) are added to a line while it fits. A word that does not fit after others starts the
// next line; a word wider than the whole width is cut between characters, as nothing better
// can be done with a serial number or an IMEI in a narrow column.
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/pdf/document.h"

namespace koralis::pdf {

// Width in millimetres of `winAnsi` at `size` points.
double encodedWidth(std::string_view winAnsi, const GlyphWidths& widths, double size);

// The lines of one paragraph (no line breaks inside) at `maxWidth` millimetres. An empty
// paragraph gives one empty line.
std::vector<std::string> wrapEncoded(std::string_view winAnsi, const GlyphWidths& widths,
                                     double size, double maxWidth);

// The widest single word, for the least width a column can have.
double longestWordWidth(std::string_view winAnsi, const GlyphWidths& widths, double size);

// Splits UTF-8 text at its line breaks (\r\n, \r or \n).
std::vector<std::string_view> paragraphs(std::string_view utf8);

}  // namespace koralis::pdf
