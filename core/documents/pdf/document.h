#pragma once
// The page primitives every document of the shop is drawn with, on libharu.
//
// Positions and sizes are millimetres from the page's top-left corner (libharu itself works in
// points from the bottom-left); texts are placed by the point of their baseline. Texts are UTF-8
// and are written in the standard Helvetica and Helvetica-Bold in WinAnsiEncoding, not embedded,
// so any PDF reader shows them without carrying a font (see win_ansi.h for what can be printed).
//
// libharu reports errors through a callback and keeps them as a sticky state of the document.
// The callback only records them; every operation here checks that state when it is done and
// raises PdfError, so a fault never produces a silently broken file.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/pdf/images.h"

namespace koralis::pdf {

inline constexpr double POINTS_PER_MM = 72.0 / 25.4;
inline constexpr double A4_WIDTH = 210;
inline constexpr double A4_HEIGHT = 297;
// The width of rules: 0.567 pt, a fine line that still prints on a thermal head.
inline constexpr double RULE_WIDTH = 0.200025;
// Space between the baselines of wrapped lines, as a multiple of the font size.
inline constexpr double LINE_HEIGHT_FACTOR = 1.15;

inline constexpr double mm(double points) {
    return points / POINTS_PER_MM;
}
inline constexpr double pt(double millimetres) {
    return millimetres * POINTS_PER_MM;
}

class PdfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class Align { Left, Center, Right };

struct Font {
    double size = 10;  // points
    bool bold = false;
    bool operator==(const Font&) const = default;
};

struct TextStyle {
    Font font;
    Rgb color;
    Align align = Align::Left;
    // When above 0, the text is wrapped onto further lines at this width (mm).
    double maxWidth = 0;
};

// Advance widths of the 256 WinAnsi codes of one font, in thousandths of the font size.
using GlyphWidths = std::array<std::uint16_t, 256>;

class Document;

class Page {
  public:
    double width() const { return width_; }
    double height() const { return height_; }
    int index() const { return index_; }
    Document& document() { return document_; }

    void fillRect(double x, double y, double width, double height, Rgb color);
    // A black rule RULE_WIDTH wide.
    void rule(double x1, double y1, double x2, double y2);
    // Writes `utf8` with its first baseline at y; line breaks in the text and, with a maxWidth,
    // wrapping start further lines LINE_HEIGHT_FACTOR × the size lower. Returns the line count.
    int text(std::string_view utf8, double x, double y, const TextStyle& style);
    // Text already encoded and split into lines (the table layout measures before it draws).
    void encodedLine(std::string_view winAnsi, double x, double y, const TextStyle& style);
    // The picture stretched into the box.
    void image(const Image& image, double x, double y, double width, double height);

  private:
    friend class Document;
    Page(Document& document, void* handle, double width, double height, int index)
        : document_(document), handle_(handle), width_(width), height_(height), index_(index) {}
    double pdfY(double y) const { return pt(height_ - y); }
    // The fill colour and font are set only when they change: a report of thousands of cells
    // writes the same ones over and over, and each setting costs libharu as much as the text.
    void useFill(Rgb color);
    void useFont(const Font& font);

    Document& document_;
    void* handle_;
    double width_;
    double height_;
    int index_;
    std::optional<Rgb> fill_;
    std::optional<Font> font_;
};

class Document {
  public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Title and creator shown by PDF readers (UTF-8).
    void setInfo(std::string_view title, std::string_view creator);

    Page& addPage(double width, double height);
    Page& addA4Page() { return addPage(A4_WIDTH, A4_HEIGHT); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Page& page(int index) { return *pages_.at(index); }
    Page& lastPage() { return *pages_.back(); }

    // Decodes a picture for drawing. Throws ImageError when the bytes are not a picture of that
    // format; the document stays usable.
    Image loadImage(ImageFormat format, const std::vector<std::uint8_t>& bytes);
    // The same for a picture stored as a data URL, read as `format` whatever its prefix says.
    Image loadDataUrlImage(std::string_view dataUrl, ImageFormat format);

    const GlyphWidths& glyphWidths(bool bold);
    double textWidth(std::string_view utf8, const Font& font);
    // The lines `utf8` is drawn on at `maxWidth` (its own line breaks included), WinAnsi-encoded.
    std::vector<std::string> encodedLines(std::string_view utf8, const Font& font, double maxWidth);

    // The finished file.
    std::vector<std::uint8_t> bytes();

    // Raises PdfError naming `what` when libharu recorded an error, and clears that error.
    void check(const char* what);
    void* fontHandle(bool bold);

    struct State;  // libharu's handles and the error its callback recorded

  private:
    std::unique_ptr<State> state_;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace koralis::pdf
