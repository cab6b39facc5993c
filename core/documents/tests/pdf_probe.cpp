/*
 * Turns PDF bytes into test evidence by running poppler's command-line tools through a shell pipe.
 * readPdf writes the bytes to a scratch file and parses pdftotext's -bbox XML line by line into
 * pages and words in millimetres. The PdfText queries then search that word list in the order
 * pdftotext emitted it. placed, expectPlaced and lineOf build on phrase and on the box geometry of
 * PdfWord to check positions, while renderPng and pixelAt rasterise pages with pdftoppm for
 * viewing and colour sampling. Temporary files share one process-wide scratch folder, and failed
 * checks are non-fatal gtest failures that return empty values so a test keeps running.
 */
#include "core/documents/tests/pdf_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "core/store/tests/temp_folder.h"

namespace koralis::testing {
namespace {

// Points per millimetre: 72 points per inch over 25.4 mm per inch, about 2.835.
constexpr double POINTS_PER_MM = 72.0 / 25.4;

// Returns everything the command writes to standard output, read in 4 KiB chunks until end of
// file; callers append 2>&1 so the tool's error text lands in the returned string too. Throws only
// when the pipe cannot be opened.
std::string run(const std::string& command) {
    // pclose is the deleter, so the pipe is closed on return; a null pipe is never passed to it.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

// Undoes the five XML entities pdftotext writes into word text. After each replacement the search
// resumes one character past the replaced spot, so the character just inserted is not searched
// again; "a &lt; b" becomes "a < b".
std::string unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [from, to] : entities) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
            text.replace(at, std::string(from).size(), to);
        }
    }
    return text;
}

// One scratch folder per process, made on the first call and shared by every later call, so
// writeTemp, readPdf and pixelAt put their files side by side.
std::filesystem::path scratchDir() {
    static const TempFolder folder;
    return folder.path();
}

}  // namespace

// The box is 0.925 of the size high, so a 10 pt word gives a box of 9.25 pt, 3.263 mm, and 3.263 ×
// 2.835 / 0.925 brings back 10.
double PdfWord::size() const {
    return (yMax - yMin) * POINTS_PER_MM / 0.925;
}

double PdfWord::baseline() const {
    return yMax - (yMax - yMin) * (0.207 / 0.925);
}

std::vector<PdfWord> PdfText::all(const std::string& text) const {
    std::vector<PdfWord> found;
    for (const auto& word : words) {
        if (word.text == text) found.push_back(word);
    }
    return found;
}

// On zero or several matches the failure is non-fatal: the test goes on with a default PdfWord
// (page 0, empty text, zero box) or with the first match.
PdfWord PdfText::only(const std::string& text) const {
    const auto found = all(text);
    EXPECT_EQ(found.size(), 1u) << "word \"" << text << "\"";
    return found.empty() ? PdfWord{} : found.front();
}

// A match needs consecutive entries of the words vector equal to the whitespace-separated parts,
// all on the first word's page with yMax within 0.5 mm of its own, so a phrase wrapped onto
// another line or interrupted by other words is not found. Text of only whitespace yields nullopt.
std::optional<std::pair<PdfWord, PdfWord>> PdfText::phrase(const std::string& text) const {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; in >> part;) parts.push_back(part);
    if (parts.empty()) return std::nullopt;
    // The bound keeps the window inside the vector; with fewer words than parts the loop never
    // runs.
    for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < parts.size() && match; ++j) {
            const auto& w = words[i + j];
            match = w.text == parts[j] && w.page == words[i].page &&
                    std::abs(w.yMax - words[i].yMax) < 0.5;
        }
        if (match) return std::pair{words[i], words[i + parts.size() - 1]};
    }
    return std::nullopt;
}

// page is 0-based; a page without words gives an empty string.
std::string PdfText::pageText(int page) const {
    std::string text;
    for (const auto& word : words) {
        if (word.page != page) continue;
        if (!text.empty()) text += ' ';
        text += word.text;
    }
    return text;
}

Placed placed(const PdfText& text, const std::string& phrase) {
    const auto found = text.phrase(phrase);
    // When the phrase is missing, every page's text goes into the failure message and a zero
    // Placed is returned, so the caller's position checks fail as well instead of the test
    // stopping.
    if (!found) {
        std::string all;
        for (std::size_t page = 0; page < text.pages.size(); ++page) {
            all += text.pageText(static_cast<int>(page)) + "\n";
        }
        ADD_FAILURE() << "\"" << phrase << "\" is not in the document:\n" << all;
        return {};
    }
    return Placed{found->first.page, found->first.xMin, found->second.xMax,
                  found->first.baseline(), found->first.size()};
}

void expectPlaced(const PdfText& text, const std::vector<ExpectedText>& expected) {
    for (const auto& e : expected) {
        SCOPED_TRACE(e.phrase);
        const Placed p = placed(text, e.phrase);
        // Anchor 'c' checks the centre, 'r' the right end, and any other character the left end.
        EXPECT_MM(e.anchor == 'c' ? p.centre() : e.anchor == 'r' ? p.right : p.left, e.x);
        EXPECT_MM(p.baseline, e.baseline);
        EXPECT_NEAR(p.size, e.size, 0.2);
    }
}

// Gathers every word on the page whose computed baseline is within 0.5 mm of where.baseline,
// whatever its place in pdftotext's output, then sorts by left edge and joins with single spaces.
std::string lineOf(const PdfText& text, const Placed& where) {
    std::vector<PdfWord> line;
    for (const auto& word : text.words) {
        if (word.page == where.page && std::abs(word.baseline() - where.baseline) < 0.5) {
            line.push_back(word);
        }
    }
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    std::string joined;
    for (const auto& word : line) joined += (joined.empty() ? "" : " ") + word.text;
    return joined;
}

// For size 8, padding 3, one line: lineHeight = 9.2 / 2.835 = 3.246 mm, glyphOffset = 2.822 ×
// 0.511 / 2 = 0.721 mm, so the foot is firstBaseline − 1.623 − 0.721 + 3.246 + 3 = firstBaseline +
// 3.902.
double rowBottom(double firstBaseline, double size, double padding, int lines) {
    const double lineHeight = size * 1.15 / POINTS_PER_MM;
    const double glyphOffset = size / POINTS_PER_MM * (0.718 - 0.207) / 2;
    return firstBaseline - lineHeight / 2 - glyphOffset + lines * lineHeight + padding;
}

// A file of the same name in the scratch folder is overwritten; binary mode writes the bytes
// unchanged.
std::filesystem::path writeTemp(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    const auto path = scratchDir() / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

PdfText readPdf(const std::vector<std::uint8_t>& bytes) {
    // The counter gives each read its own file name within the process, so one read never parses
    // another's bytes.
    static int counter = 0;
    const auto file = writeTemp(bytes, "read-" + std::to_string(++counter) + ".pdf");
    // The path is single-quoted for the shell; '-' sends the XML to standard output and 2>&1 folds
    // in error text, shown by the failure below.
    const std::string xml = run("pdftotext -bbox -enc UTF-8 '" + file.string() + "' - 2>&1");
    PdfText text;
    // Patterns are compiled once and matched per line, so each page or word element must sit on a
    // single line of the output to be found.
    static const std::regex pageRe(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex wordRe(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">(.*?)</word>)re");
    std::istringstream lines(xml);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, pageRe)) {
            text.pages.push_back(
                {std::stod(m[1]) / POINTS_PER_MM, std::stod(m[2]) / POINTS_PER_MM});
        } else if (std::regex_search(line, m, wordRe)) {
            // A word belongs to the last page line seen, hence pages.size() − 1; every coordinate
            // is divided by POINTS_PER_MM to turn points into mm.
            text.words.push_back(
                PdfWord{static_cast<int>(text.pages.size()) - 1, unescape(m[5]),
                        std::stod(m[1]) / POINTS_PER_MM, std::stod(m[2]) / POINTS_PER_MM,
                        std::stod(m[3]) / POINTS_PER_MM, std::stod(m[4]) / POINTS_PER_MM});
        }
    }
    // The first 400 characters are enough to show the tool's error message.
    if (text.pages.empty()) ADD_FAILURE() << "pdftotext read no page:\n" << xml.substr(0, 400);
    return text;
}

std::filesystem::path artefactDir() {
    const auto dir = std::filesystem::path(KORALIS_SOURCE_DIR) / "test-artifacts" / "documents";
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<std::filesystem::path> renderPng(const std::vector<std::uint8_t>& bytes,
                                             const std::string& stem, int dpi) {
    const auto file = writeTemp(bytes, stem + ".pdf");
    const auto prefix = artefactDir() / stem;
    // pdftoppm names the pages {stem}-1.png … (or -01 …); only those are this document's: the
    // pictures of "invoice-a4-long" are not pages of "invoice-a4", and other test processes
    // write theirs beside them at the same time. Stems are letters, digits and dashes.
    const std::regex pageName(stem + R"(-[0-9]+\.png)");
    auto pagesOnDisk = [&] {
        std::vector<std::filesystem::path> pages;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(artefactDir(), error)) {
            if (std::regex_match(entry.path().filename().string(), pageName)) {
                pages.push_back(entry.path());
            }
        }
        std::sort(pages.begin(), pages.end());
        return pages;
    };
    // Pages of the same stem from an earlier run are deleted first, so a shorter document does not
    // return stale pages; removal errors are ignored.
    for (const auto& old : pagesOnDisk()) {
        std::error_code ignored;
        std::filesystem::remove(old, ignored);
    }
    run("pdftoppm -png -r " + std::to_string(dpi) + " '" + file.string() + "' '" + prefix.string() +
        "' 2>&1");
    return pagesOnDisk();
}

void expectColour(const Pixel& pixel, int r, int g, int b, int tolerance) {
    EXPECT_NEAR(pixel.r, r, tolerance);
    EXPECT_NEAR(pixel.g, g, tolerance);
    EXPECT_NEAR(pixel.b, b, tolerance);
}

void expectReportStyle(const std::vector<std::uint8_t>& pdf, double stripeY, double headY,
                       double stripedY, double whiteY) {
    // 40 pt is 14.11 mm; one more millimetre puts the sample just inside the table's left edge.
    const double tableLeft = 40.0 / POINTS_PER_MM + 1;
    expectColour(pixelAt(pdf, 0, 5, 5), 76, 38, 28);
    expectColour(pixelAt(pdf, 0, 5, stripeY), 183, 110, 121);
    expectColour(pixelAt(pdf, 0, tableLeft, headY), 76, 38, 28);
    expectColour(pixelAt(pdf, 0, tableLeft, stripedY), 252, 244, 238);
    expectColour(pixelAt(pdf, 0, tableLeft, whiteY), 255, 255, 255);
}

// Renders only the requested page (pdftoppm counts from 1) at 72 dpi, where one pixel is one
// point, as a single PPM named after the prefix, and reads it back.
Pixel pixelAt(const std::vector<std::uint8_t>& bytes, int page, double x, double y) {
    const auto file = writeTemp(bytes, "pixel.pdf");
    const auto prefix = scratchDir() / "pixel";
    const std::string number = std::to_string(page + 1);
    run("pdftoppm -r 72 -f " + number + " -l " + number + " -singlefile '" + file.string() + "' '" +
        prefix.string() + "' 2>&1");
    std::ifstream in(prefix.string() + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Skips the single whitespace byte that ends the PPM header before the raw data.
    in.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // Millimetres to pixels by truncation: x 131 mm gives 371.33, column 371.
    const int px = static_cast<int>(x * POINTS_PER_MM);
    const int py = static_cast<int>(y * POINTS_PER_MM);
    // A file that is not binary PPM, or a point outside the picture, is a non-fatal failure
    // returning black (0, 0, 0).
    if (magic != "P6" || px < 0 || py < 0 || px >= width || py >= height) {
        ADD_FAILURE() << "no pixel at " << x << "," << y;
        return {};
    }
    // Row-major offset: rows of width pixels, three bytes each for red, green and blue.
    const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 3;
    return Pixel{pixels[at], pixels[at + 1], pixels[at + 2]};
}

}  // namespace koralis::testing
