/*
 * Measures and wraps WinAnsi-encoded text by summing per-byte advance widths. `encodedWidth`
 * underlies everything else: `wrapEncoded` fills lines greedily from the space-separated words,
 * and `longestWordWidth` gives the least width a column can take. `paragraphs` splits raw UTF-8 at
 * line breaks, so each piece can be encoded and wrapped on its own.
 */
#include "core/documents/pdf/text_wrap.h"

namespace koralis::pdf {
namespace {

// Floating-point sums of widths must not push a text that fits exactly onto a new line.
constexpr double FIT_TOLERANCE = 1e-6;

// Only the plain space (0x20) separates words, so the no-break space 0xA0 keeps its neighbours in
// one word. Runs of spaces yield no empty words, and text with no words gives an empty vector.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find(' ', start);
        const auto stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) out.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return out;
}

}  // namespace

// Widths are in thousandths of the font size, as in the standard PDF font metrics: a glyph of 556
// units at 10 pt advances 5.56 pt, which mm converts.
double encodedWidth(std::string_view winAnsi, const GlyphWidths& widths, double size) {
    double units = 0;
    for (char c : winAnsi) units += widths[static_cast<unsigned char>(c)];
    return mm(units * size / 1000.0);
}

std::vector<std::string> wrapEncoded(std::string_view winAnsi, const GlyphWidths& widths,
                                     double size, double maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    const double space = encodedWidth(" ", widths, size);
    double lineWidth = 0;
    for (const auto word : words(winAnsi)) {
        const double wordWidth = encodedWidth(word, widths, size);
        // A word joins the current line, with one space before it, only while the total stays
        // within maxWidth.
        if (!line.empty() && lineWidth + space + wordWidth <= maxWidth + FIT_TOLERANCE) {
            line += ' ';
            line += word;
            lineWidth += space + wordWidth;
            continue;
        }
        // Reached when the word did not fit after others, or when the line is still empty; the
        // finished line is closed in both cases.
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        lineWidth = 0;
        if (wordWidth <= maxWidth + FIT_TOLERANCE) {
            line = word;
            lineWidth = wordWidth;
            continue;
        }
        // Cut the word: each piece takes as many characters as fit, at least one.
        for (char c : word) {
            const double w = encodedWidth(std::string_view(&c, 1), widths, size);
            if (!line.empty() && lineWidth + w > maxWidth + FIT_TOLERANCE) {
                lines.push_back(std::move(line));
                line.clear();
                lineWidth = 0;
            }
            line += c;
            lineWidth += w;
        }
    }
    // An empty or all-space paragraph still gives one empty line, so the row keeps its height.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

double longestWordWidth(std::string_view winAnsi, const GlyphWidths& widths, double size) {
    double longest = 0;
    for (const auto word : words(winAnsi))
        longest = std::max(longest, encodedWidth(word, widths, size));
    return longest;
}

// A \r\n pair counts as one break. A trailing break gives a final empty paragraph, and empty input
// gives one empty paragraph.
std::vector<std::string_view> paragraphs(std::string_view utf8) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\n' && utf8[i] != '\r') continue;
        out.push_back(utf8.substr(start, i - start));
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        start = i + 1;
    }
    out.push_back(utf8.substr(start));
    return out;
}

}  // namespace koralis::pdf
