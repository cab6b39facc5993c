/*
 * Wraps libharu so the reports can draw a PDF in millimetres measured from the top of the page.
 * Document owns the libharu handle, its two Helvetica fonts with their glyph-width tables, and the
 * pages it creates, and each Page draws text, rules, filled rectangles and images onto one libharu
 * page. libharu reports failures through a callback that stores the first error in the shared
 * State; each setup or drawing step then calls check(), which turns a stored error into a PdfError
 * and clears it. Text is converted from UTF-8 to WinAnsi before it is measured, wrapped or drawn,
 * and bytes() serialises the finished document to memory.
 */
#include "core/documents/pdf/document.h"

#include <hpdf.h>

#include <cstdio>
#include <optional>

#include "core/documents/pdf/jpeg_header.h"
#include "core/documents/pdf/text_wrap.h"
#include "core/documents/pdf/win_ansi.h"

namespace koralis::pdf {

// Created before HPDF_New so its address can be handed to the error callback as user data.
struct Document::State {
    HPDF_Doc doc = nullptr;
    // Written by libharu's error callback, read by check().
    HPDF_STATUS error = HPDF_OK;
    // The detail code libharu passed along with the stored error.
    HPDF_STATUS detail = 0;
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
    // Each table is filled on the first glyphWidths call for its weight.
    std::optional<GlyphWidths> regularWidths;
    std::optional<GlyphWidths> boldWidths;
};

namespace {

// libharu calls this on every failure; nothing is thrown here, check() reports the error
// afterwards.
void recordError(HPDF_STATUS error, HPDF_STATUS detail, void* userData) {
    auto* state = static_cast<Document::State*>(userData);
    // Keep the first error: later ones are usually consequences of it.
    if (state->error == HPDF_OK) {
        state->error = error;
        state->detail = detail;
    }
}

HPDF_Page pageHandle(void* handle) {
    return static_cast<HPDF_Page>(handle);
}

// libharu takes colour channels from 0 to 1: 255 gives 1.0 and 128 about 0.502.
float channel(std::uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

// Orientations 5 to 8 turn the picture a quarter turn: what is seen is as wide as the file is high.
bool turnsSideways(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// The PDF matrix [a b c d e f] that takes the unit square of the picture as stored (x to the
// right, y up, the file's first row at the top) to the unit square of the picture as seen.
struct UnitTurn {
    double a, b, c, d, e, f;
};

// The cases follow the JPEG orientation tag; 1 and any unknown value give the identity. Worked for
// 6: a stored point (x, y) goes to (y, 1 - x), so the stored top-left (0, 1) lands at (1, 1), the
// top-right, as a clockwise quarter turn moves it.
UnitTurn orientationTurn(int orientation) {
    switch (orientation) {
        case 2: return {-1, 0, 0, 1, 1, 0};    // mirrored left to right
        case 3: return {-1, 0, 0, -1, 1, 1};   // half a turn
        case 4: return {1, 0, 0, -1, 0, 1};    // mirrored top to bottom
        case 5: return {0, -1, -1, 0, 1, 1};   // mirrored along the diagonal
        case 6: return {0, -1, 1, 0, 0, 1};    // a quarter turn clockwise
        case 7: return {0, 1, 1, 0, 0, 0};     // mirrored along the other diagonal
        case 8: return {0, 1, -1, 0, 1, 0};    // a quarter turn anticlockwise
        default: return {1, 0, 0, 1, 0, 0};
    }
}

}  // namespace

// Without a libharu document there is nothing to report errors through, so a failed HPDF_New
// throws directly.
Document::Document() : state_(std::make_unique<State>()) {
    state_->doc = HPDF_New(&recordError, state_.get());
    if (!state_->doc) throw PdfError("PDF : impossible de créer le document");
    HPDF_SetCompressionMode(state_->doc, HPDF_COMP_ALL);
    // The info strings are written through the current encoder (as UTF-16 in the file).
    HPDF_SetCurrentEncoder(state_->doc, "WinAnsiEncoding");
    check("document setup");
}

Document::~Document() {
    if (state_ && state_->doc) HPDF_Free(state_->doc);
}

// The error is cleared before throwing, so one failure does not make every later check throw as
// well; the message names the step, libharu's code in hex and its detail.
void Document::check(const char* what) {
    if (state_->error == HPDF_OK) return;
    char message[160];
    std::snprintf(message, sizeof message, "PDF : %s a échoué (libharu 0x%04X, détail %u)", what,
                  static_cast<unsigned>(state_->error), static_cast<unsigned>(state_->detail));
    state_->error = HPDF_OK;
    state_->detail = 0;
    HPDF_ResetError(state_->doc);
    throw PdfError(message);
}

// The creator string fills both the creator and the producer fields.
void Document::setInfo(std::string_view title, std::string_view creator) {
    HPDF_SetInfoAttr(state_->doc, HPDF_INFO_TITLE, toWinAnsi(title).c_str());
    HPDF_SetInfoAttr(state_->doc, HPDF_INFO_CREATOR, toWinAnsi(creator).c_str());
    HPDF_SetInfoAttr(state_->doc, HPDF_INFO_PRODUCER, toWinAnsi(creator).c_str());
    check("document info");
}

// Sizes are given in mm and converted to points. The line width is set on each new page for rule()
// to use, and the page's index is the count of pages before it, starting at 0.
Page& Document::addPage(double width, double height) {
    HPDF_Page handle = HPDF_AddPage(state_->doc);
    check("new page");
    HPDF_Page_SetWidth(handle, static_cast<HPDF_REAL>(pt(width)));
    HPDF_Page_SetHeight(handle, static_cast<HPDF_REAL>(pt(height)));
    HPDF_Page_SetLineWidth(handle, static_cast<HPDF_REAL>(pt(RULE_WIDTH)));
    check("page size");
    pages_.push_back(std::unique_ptr<Page>(
        new Page(*this, handle, width, height, static_cast<int>(pages_.size()))));
    return *pages_.back();
}

// Each weight is fetched from libharu once per document, then reused.
void* Document::fontHandle(bool bold) {
    HPDF_Font& font = bold ? state_->bold : state_->regular;
    if (!font) {
        font = HPDF_GetFont(state_->doc, bold ? "Helvetica-Bold" : "Helvetica", "WinAnsiEncoding");
        check("font");
    }
    return font;
}

// Codes 32 to 255 are measured one byte at a time; codes below 32 keep width 0 from the zeroed
// table. The table is built once per weight.
const GlyphWidths& Document::glyphWidths(bool bold) {
    auto& widths = bold ? state_->boldWidths : state_->regularWidths;
    if (!widths) {
        auto font = static_cast<HPDF_Font>(fontHandle(bold));
        GlyphWidths table{};
        for (int code = 32; code < 256; ++code) {
            const HPDF_BYTE byte = static_cast<HPDF_BYTE>(code);
            table[code] = static_cast<std::uint16_t>(HPDF_Font_TextWidth(font, &byte, 1).width);
        }
        check("font widths");
        widths = table;
    }
    return *widths;
}

double Document::textWidth(std::string_view utf8, const Font& font) {
    return encodedWidth(toWinAnsi(utf8), glyphWidths(font.bold), font.size);
}

// A maxWidth of zero or less turns wrapping off, so each paragraph becomes one line. An empty
// paragraph still yields an empty line, which leaves a blank line's gap when drawn.
std::vector<std::string> Document::encodedLines(std::string_view utf8, const Font& font,
                                                double maxWidth) {
    std::vector<std::string> lines;
    for (const auto paragraph : paragraphs(utf8)) {
        std::string encoded = toWinAnsi(paragraph);
        if (maxWidth <= 0) {
            lines.push_back(std::move(encoded));
            continue;
        }
        for (auto& line : wrapEncoded(encoded, glyphWidths(font.bold), font.size, maxWidth)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// A JPEG is checked through its own header for size and orientation before libharu loads it; PNG
// and WebP are first decoded to 8-bit RGB pixels. For an orientation that turns the picture
// sideways, the returned width and height are swapped to the size as seen.
Image Document::loadImage(ImageFormat format, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) throw ImageError("image vide");
    HPDF_Image handle = nullptr;
    int orientation = 1;
    if (format == ImageFormat::Jpeg) {
        const auto header = readJpegHeader(bytes);
        if (!header) throw ImageError("JPEG illisible");
        checkImageSize(header->width, header->height);
        orientation = header->orientation;
        handle = HPDF_LoadJpegImageFromMem(state_->doc, bytes.data(),
                                           static_cast<HPDF_UINT>(bytes.size()));
    } else {
        const RgbPixels pixels = format == ImageFormat::Png ? decodePng(bytes) : decodeWebp(bytes);
        handle = HPDF_LoadRawImageFromMem(
            state_->doc, pixels.rgb.data(), static_cast<HPDF_UINT>(pixels.width),
            static_cast<HPDF_UINT>(pixels.height), HPDF_CS_DEVICE_RGB, 8);
    }
    // A picture libharu refuses is the picture's fault, not the document's: clear the error so
    // the document can go on without it.
    if (!handle || state_->error != HPDF_OK) {
        // The code is kept before the error is cleared so the message can still name it.
        const auto error = state_->error;
        state_->error = HPDF_OK;
        HPDF_ResetError(state_->doc);
        char message[80];
        std::snprintf(message, sizeof message, "image refusée (libharu 0x%04X)",
                      static_cast<unsigned>(error));
        throw ImageError(message);
    }
    const int width = static_cast<int>(HPDF_Image_GetWidth(handle));
    const int height = static_cast<int>(HPDF_Image_GetHeight(handle));
    return turnsSideways(orientation) ? Image{handle, height, width, orientation}
                                      : Image{handle, width, height, orientation};
}

// The format comes from the caller, not from the data URL; an unparsable URL or one without bytes
// throws before libharu is reached.
Image Document::loadDataUrlImage(std::string_view dataUrl, ImageFormat format) {
    const auto parsed = parseDataUrl(dataUrl);
    if (!parsed || parsed->bytes.empty()) throw ImageError("pas une image en data URL");
    return loadImage(format, parsed->bytes);
}

// The document is saved to libharu's memory stream, copied out and trimmed to the size actually
// read; the stream is reset afterwards.
std::vector<std::uint8_t> Document::bytes() {
    HPDF_SaveToStream(state_->doc);
    check("save");
    HPDF_UINT32 size = HPDF_GetStreamSize(state_->doc);
    std::vector<std::uint8_t> out(size);
    if (size > 0) HPDF_ReadFromStream(state_->doc, out.data(), &size);
    check("read back");
    out.resize(size);
    HPDF_ResetStream(state_->doc);
    return out;
}

// The last fill colour is remembered so an unchanged colour sends no new fill operator.
void Page::useFill(Rgb color) {
    if (fill_ == color) return;
    HPDF_Page_SetRGBFill(pageHandle(handle_), channel(color.r), channel(color.g), channel(color.b));
    fill_ = color;
}

// As with the fill colour, an unchanged font sends no new font operator.
void Page::useFont(const Font& font) {
    if (font_ == font) return;
    HPDF_Page_SetFontAndSize(pageHandle(handle_),
                             static_cast<HPDF_Font>(document_.fontHandle(font.bold)),
                             static_cast<HPDF_REAL>(font.size));
    font_ = font;
}

// PDF places a rectangle by its lower-left corner, so the bottom edge, y + height, is what gets
// converted.
void Page::fillRect(double x, double y, double width, double height, Rgb color) {
    HPDF_Page page = pageHandle(handle_);
    useFill(color);
    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(pt(x)),
                        static_cast<HPDF_REAL>(pdfY(y + height)), static_cast<HPDF_REAL>(pt(width)),
                        static_cast<HPDF_REAL>(pt(height)));
    HPDF_Page_Fill(page);
    document_.check("filled rectangle");
}

// The stroke colour is set to black for every rule; the width is the one addPage set.
void Page::rule(double x1, double y1, double x2, double y2) {
    HPDF_Page page = pageHandle(handle_);
    HPDF_Page_SetRGBStroke(page, 0, 0, 0);
    HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(pt(x1)), static_cast<HPDF_REAL>(pdfY(y1)));
    HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(pt(x2)), static_cast<HPDF_REAL>(pdfY(y2)));
    HPDF_Page_Stroke(page);
    document_.check("rule");
}

// x is the left edge, the centre or the right edge depending on the alignment: a 20 mm wide line
// centred at 40 starts at 30. An empty line draws nothing.
void Page::encodedLine(std::string_view winAnsi, double x, double y, const TextStyle& style) {
    if (winAnsi.empty()) return;
    double left = x;
    if (style.align != Align::Left) {
        const double width =
            encodedWidth(winAnsi, document_.glyphWidths(style.font.bold), style.font.size);
        left = style.align == Align::Center ? x - width / 2 : x - width;
    }
    const std::string text(winAnsi);  // libharu wants it NUL-terminated
    HPDF_Page page = pageHandle(handle_);
    HPDF_Page_BeginText(page);
    useFont(style.font);
    useFill(style.color);
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(pt(left)), static_cast<HPDF_REAL>(pdfY(y)),
                      text.c_str());
    HPDF_Page_EndText(page);
    document_.check("text");
}

// y is the baseline of the first line; the following lines step down one line height each. The
// line count is returned so a caller can tell how much room the text took.
int Page::text(std::string_view utf8, double x, double y, const TextStyle& style) {
    const auto lines = document_.encodedLines(utf8, style.font, style.maxWidth);
    const double lineHeight = mm(style.font.size * LINE_HEIGHT_FACTOR);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        encodedLine(lines[i], x, y + lineHeight * static_cast<double>(i), style);
    }
    return static_cast<int>(lines.size());
}

void Page::image(const Image& image, double x, double y, double width, double height) {
    // A picture is drawn into the unit square; the orientation's turn maps that square onto
    // itself, then the box's scale and place map it onto the page.
    const UnitTurn turn = orientationTurn(image.orientation);
    const double w = pt(width);
    const double h = pt(height);
    const double left = pt(x);
    // The box's bottom edge is converted because the unit square is placed from its lower-left
    // corner.
    const double bottom = pdfY(y + height);
    HPDF_Page page = pageHandle(handle_);
    // The graphics state is saved and restored so the picture's transform does not affect later
    // drawing on the page.
    HPDF_Page_GSave(page);
    HPDF_Page_Concat(page, static_cast<HPDF_REAL>(w * turn.a), static_cast<HPDF_REAL>(h * turn.b),
                     static_cast<HPDF_REAL>(w * turn.c), static_cast<HPDF_REAL>(h * turn.d),
                     static_cast<HPDF_REAL>(left + w * turn.e),
                     static_cast<HPDF_REAL>(bottom + h * turn.f));
    HPDF_Page_ExecuteXObject(page, static_cast<HPDF_Image>(image.handle));
    HPDF_Page_GRestore(page);
    document_.check("image");
}

}  // namespace koralis::pdf
