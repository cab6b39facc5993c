#pragma once
// Reads a produced PDF back the way a reader sees it: the words with their boxes (poppler's
// pdftotext -bbox), converted to millimetres from the page's top-left corner, and the pages
// rendered to pictures (pdftoppm) for the eye and for sampling colours.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
// The colour of page `page` (0-based) at (x, y) mm, rendered at 72 dpi.
Pixel pixelAt(const std::vector<std::uint8_t>& bytes, int page, double x, double y);

}  // namespace koralis::testing
