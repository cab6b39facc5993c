#pragma once
// Reads a produced PDF back the way a reader sees it: the words with their boxes (poppler's
// pdftotext -bbox), converted to millimetres from the page's top-left corner, and the pages
// rendered to pictures (pdftoppm) for the eye and for sampling colours.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Positions read back from a PDF agree with the drawn ones to a third of a millimetre.
#define EXPECT_MM(actual, expected) EXPECT_NEAR(actual, expected, 0.3)

namespace koralis::testing {

struct PdfWord {
    int page = 0;
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // mm
    // poppler's box of a Helvetica word is 0.925 of the size high and reaches 0.207 of it below
    // the baseline, so the size and the baseline come from the box.
    double size() const;      // pt
    double baseline() const;  // mm
};

struct PdfPageSize {
    double width = 0, height = 0;  // mm
};

struct PdfText {
    std::vector<PdfPageSize> pages;
    std::vector<PdfWord> words;

    // The words equal to `text`, in reading order.
    std::vector<PdfWord> all(const std::string& text) const;
    // The one word equal to `text` (fails the test when absent or repeated).
    PdfWord only(const std::string& text) const;
    // The first word of the phrase `words...` written in sequence on one line, and its last word.
    std::optional<std::pair<PdfWord, PdfWord>> phrase(const std::string& text) const;
    bool contains(const std::string& text) const { return phrase(text).has_value(); }
    // All the text of one page, words joined by spaces.
    std::string pageText(int page) const;
};

// Where a phrase starts, ends and sits.
struct Placed {
    int page = 0;
    double left = 0, right = 0, baseline = 0, size = 0;
    double centre() const { return (left + right) / 2; }
};
// The first place of `phrase` (fails the test, showing the text, when it is nowhere).
Placed placed(const PdfText& text, const std::string& phrase);
// A phrase expected in a document: its left end (anchor 'l'), centre ('c') or right end ('r') at
// x, its baseline, its size in points.
struct ExpectedText {
    std::string phrase;
    double x = 0;
    double baseline = 0;
    double size = 0;
    char anchor = 'l';
};
void expectPlaced(const PdfText& text, const std::vector<ExpectedText>& expected);

// Every word on the line of `where` (same page and baseline), left to right: one line of a table
// row, whichever cells its words stand in.
std::string lineOf(const PdfText& text, const Placed& where);

// The foot of a table row of `lines` lines from the baseline of its first line, for a table in
// `size` pt with `padding` mm (the layout centres the glyphs in each line, see table.h).
double rowBottom(double firstBaseline, double size, double padding, int lines = 1);

std::filesystem::path writeTemp(const std::vector<std::uint8_t>& bytes, const std::string& name);
PdfText readPdf(const std::vector<std::uint8_t>& bytes);

// The directory where pictures of produced documents are kept for the eye (not compared).
std::filesystem::path artefactDir();
// Renders every page to artefactDir()/{stem}-{n}.png at `dpi`; returns the files.
std::vector<std::filesystem::path> renderPng(const std::vector<std::uint8_t>& bytes,
                                             const std::string& stem, int dpi = 100);

struct Pixel {
    int r = 0, g = 0, b = 0;
};
// Each channel within `tolerance` of (r, g, b): rendering rounds colours a little.
void expectColour(const Pixel& pixel, int r, int g, int b, int tolerance = 3);
// The shop's report style on the first page: the dark band at the top, the rosewood stripe at
// `stripeY`, and at the table's left edge its head row at `headY`, a striped body row at
// `stripedY` and a white one at `whiteY`.
void expectReportStyle(const std::vector<std::uint8_t>& pdf, double stripeY, double headY,
                       double stripedY, double whiteY);
// The colour of page `page` (0-based) at (x, y) mm, rendered at 72 dpi.
Pixel pixelAt(const std::vector<std::uint8_t>& bytes, int page, double x, double y);

}  // namespace koralis::testing
