/*
 * Draws advertising pictures on a cairo RGB24 image surface and a context, both held as opaque
 * handles. `Photo` owns a cairo surface decoded from JPEG, PNG or WebP bytes, and `Canvas` paints
 * gradients, rounded rectangles, photos and text onto its own surface. After each drawing call,
 * `check` turns cairo's sticky error state into a `PictureError`. Text passes through `validUtf8`
 * before it reaches cairo. `setFont` and `setFillColour` must come before `measureText` and
 * `fillText`, and `wrapText` builds its lines from those two calls. `jpeg` flushes the surface and
 * encodes its pixels.
 */
#include "core/documents/picture/canvas.h"

#include <cairo.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "core/documents/pdf/images.h"
#include "core/documents/picture/jpeg.h"
#include "core/documents/picture/picture_format.h"

namespace koralis::picture {
namespace {

cairo_surface_t* surfaceOf(void* handle) {
    return static_cast<cairo_surface_t*>(handle);
}

// Maps a 0–255 channel to the 0–1 range cairo takes, e.g. 128 → about 0.502.
double channel(std::uint8_t value) {
    return value / 255.0;
}

// One code point of UTF-8 from `pos`, which moves past it; U+FFFD where the text is broken.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    UChar32 c;
    auto at = static_cast<int32_t>(pos);
    // ICU's macro advances `at` past one well-formed sequence, or past the ill-formed bytes while
    // yielding U+FFFD.
    U8_NEXT_OR_FFFD(text.data(), at, static_cast<int32_t>(text.size()), c);
    pos = static_cast<std::size_t>(at);
    return static_cast<char32_t>(c);
}

// cairo refuses broken UTF-8 by putting the whole context in an error state: a stored text that
// is not valid UTF-8 is drawn with U+FFFD where it breaks instead.
std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char units[U8_MAX_LENGTH];
        int32_t length = 0;
        // A four-byte buffer (U8_MAX_LENGTH) holds any code point. Valid input is reproduced byte
        // for byte, and "caf\xE9" becomes "caf" followed by EF BF BD.
        U8_APPEND_UNSAFE(units, length, nextCodePoint(text, pos));
        out.append(units, static_cast<std::size_t>(length));
    }
    return out;
}

// The white space that separates words on a canvas line, as the page's /\s+/ knows it.
bool isSpace(char32_t c) {
    // The '\t'..'\r' range covers tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The words between runs of white space; a text that starts or ends with white space has an
// empty word there, as splitting on /\s+/ gives.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t start = 0;
    std::size_t pos = 0;
    bool inSpace = false;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const bool space = isSpace(nextCodePoint(text, pos));
        // A word ends when a white-space run begins. Tracing " a  b" gives "", "a", "b"; "a "
        // gives "a", ""; and an empty text gives one empty word.
        if (space && !inSpace) found.push_back(text.substr(start, at - start));
        if (!space && inSpace) start = at;
        inSpace = space;
    }
    found.push_back(inSpace ? std::string_view() : text.substr(start));
    return found;
}

// The photo's pixels as a cairo surface that owns a copy of them.
cairo_surface_t* surfaceFromPixels(int width, int height, const std::uint32_t* pixels) {
    // An RGB24 pixel is 32 bits with its top byte unused, and the stride may exceed width × 4. For
    // that reason rows are copied one by one.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // cairo requires a flush before its data is written directly, and mark_dirty afterwards so
    // that it sees the new pixels.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        std::memcpy(data + static_cast<std::size_t>(row) * stride,
                    pixels + static_cast<std::size_t>(row) * width,
                    static_cast<std::size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::vector<std::uint32_t> xrgbFromRgb(const pdf::RgbPixels& rgb) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgb.width) * rgb.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Packs each RGB triple as 0x00RRGGBB, the native-endian word RGB24 expects, e.g. (76, 38,
        // 28) → 0x004C261C.
        pixels[i] = (std::uint32_t{rgb.rgb[3 * i]} << 16) | (std::uint32_t{rgb.rgb[3 * i + 1]} << 8) |
                    rgb.rgb[3 * i + 2];
    }
    return pixels;
}

}  // namespace

// Takes ownership of the cairo surface, which the destructor releases.
Photo::Photo(void* surface, int width, int height)
    : surface_(surface), width_(width), height_(height) {}

Photo::~Photo() {
    if (surface_) cairo_surface_destroy(surfaceOf(surface_));
}

// Nulling the source handle keeps the moved-from photo's destructor from releasing the surface.
Photo::Photo(Photo&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), width_(other.width_),
      height_(other.height_) {}

Photo& Photo::operator=(Photo&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surfaceOf(surface_));
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

std::optional<Photo> decodePhoto(const std::vector<std::uint8_t>& bytes, int boxWidth,
                                 int boxHeight) {
    try {
        // width and height are the picture's full size. For a JPEG, decodedWidth and decodedHeight
        // may be smaller, because decodeJpeg can decode at the box's scale. The Photo reports the
        // full size, and drawPhoto scales by the surface size.
        int width = 0, height = 0, decodedWidth = 0, decodedHeight = 0;
        std::vector<std::uint32_t> pixels;
        const auto format = pictureFormat(bytes);
        if (!format) return std::nullopt;
        if (*format == pdf::ImageFormat::Jpeg) {
            auto jpeg = decodeJpeg(bytes, boxWidth, boxHeight);
            width = jpeg.fullWidth, height = jpeg.fullHeight;
            decodedWidth = jpeg.width, decodedHeight = jpeg.height;
            pixels = std::move(jpeg.pixels);
        } else {
            const auto rgb = *format == pdf::ImageFormat::Png ? pdf::decodePng(bytes)
                                                              : pdf::decodeWebp(bytes);
            width = decodedWidth = rgb.width;
            height = decodedHeight = rgb.height;
            pixels = xrgbFromRgb(rgb);
        }
        // A zero-sized decode yields nullopt rather than a surface cairo could not scale into a
        // box.
        if (decodedWidth <= 0 || decodedHeight <= 0) return std::nullopt;
        cairo_surface_t* surface = surfaceFromPixels(decodedWidth, decodedHeight, pixels.data());
        if (!surface) return std::nullopt;
        return Photo(surface, width, height);
    } catch (const pdf::ImageError&) {
        return std::nullopt;
    }
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw PictureError("surface de dessin indisponible");
    }
    cairo_t* cr = cairo_create(surface);
    surface_ = surface;
    context_ = cr;
    // A context created on a usable surface can still be in an error state, and check reports it
    // before fonts are set.
    check("canvas");
    // Outlines as the browser lays them out: advances unrounded, no hinting.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // cairo copies the options into the context, so they can be destroyed right after.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // Family and weight are set once here. Every text is Arial bold, and setFont changes only the
    // size.
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    check("font");
}

Canvas::~Canvas() {
    cairo_destroy(static_cast<cairo_t*>(context_));
    cairo_surface_destroy(surfaceOf(surface_));
}

// Once a cairo context has failed, later calls on it do nothing. Checking after each operation
// names the first one that failed.
void Canvas::check(const char* what) {
    const auto status = cairo_status(static_cast<cairo_t*>(context_));
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PictureError(std::string(what) + " : " + cairo_status_to_string(status));
    }
}

void Canvas::fillLinearGradient(double x0, double y0, double x1, double y1,
                                const std::vector<GradientStop>& stops) {
    auto* cr = static_cast<cairo_t*>(context_);
    // Stop offsets run from 0 to 1 along the line. The paint covers the whole surface, and the
    // source keeps its own reference, so the pattern can be destroyed afterwards.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& stop : stops) {
        cairo_pattern_add_color_stop_rgb(gradient, stop.offset, channel(stop.colour.r),
                                         channel(stop.colour.g), channel(stop.colour.b));
    }
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    check("gradient");
}

void Canvas::fillRoundedRect(double x, double y, double width, double height, double radius,
                             Colour colour) {
    auto* cr = static_cast<cairo_t*>(context_);
    // The radius is clamped, so a radius of 20 on a box 30 high becomes 15 and the straight
    // vertical sides shrink to nothing.
    const double r = std::min({radius, width / 2, height / 2});
    // cairo has only cubic curves: the quadratic from p0 over the corner c to p1 is the cubic
    // with controls two thirds of the way from each end towards c.
    double atX = x + r, atY = y;
    auto quadraticTo = [&](double cx, double cy, double toX, double toY) {
        // For the first corner, from (x+w−r, y) via (x+w, y) to (x+w, y+r), the controls fall at
        // (x+w−r/3, y) and (x+w, y+r/3). atX and atY track the current point, from which the next
        // curve's first control is taken.
        cairo_curve_to(cr, atX + 2.0 / 3 * (cx - atX), atY + 2.0 / 3 * (cy - atY),
                       toX + 2.0 / 3 * (cx - toX), toY + 2.0 / 3 * (cy - toY), toX, toY);
        atX = toX, atY = toY;
    };
    auto lineTo = [&](double toX, double toY) {
        cairo_line_to(cr, toX, toY);
        atX = toX, atY = toY;
    };
    cairo_new_path(cr);
    cairo_move_to(cr, atX, atY);
    lineTo(x + width - r, y);
    quadraticTo(x + width, y, x + width, y + r);
    lineTo(x + width, y + height - r);
    quadraticTo(x + width, y + height, x + width - r, y + height);
    lineTo(x + r, y + height);
    quadraticTo(x, y + height, x, y + height - r);
    lineTo(x, y + r);
    quadraticTo(x, y, x + r, y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, channel(colour.r), channel(colour.g), channel(colour.b));
    cairo_fill(cr);
    check("rounded rectangle");
}

void Canvas::drawPhoto(const Photo& photo, double x, double y, double width, double height) {
    auto* cr = static_cast<cairo_t*>(context_);
    cairo_surface_t* pixels = surfaceOf(photo.surface_);
    const int decodedWidth = cairo_image_surface_get_width(pixels);
    const int decodedHeight = cairo_image_surface_get_height(pixels);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // The scale uses the surface's decoded size, not the photo's full size, so a JPEG decoded
    // smaller still fills the box. The clip and transform are undone by cairo_restore.
    cairo_scale(cr, width / decodedWidth, height / decodedHeight);
    cairo_set_source_surface(cr, pixels, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padding repeats the edge pixels, so filtering at the border does not blend in transparency
    // from outside the image.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    check("photo");
}

void Canvas::setFont(double sizePx) {
    cairo_set_font_size(static_cast<cairo_t*>(context_), sizePx);
}

void Canvas::setFillColour(Colour colour) {
    // The colour is stored rather than set as cairo's source, because the gradient, rectangle and
    // photo calls replace the source. fillText applies it anew on each call.
    fill_ = colour;
}

double Canvas::measureText(std::string_view utf8) {
    cairo_text_extents_t extents;
    cairo_text_extents(static_cast<cairo_t*>(context_), validUtf8(utf8).c_str(), &extents);
    check("text measure");
    // x_advance counts trailing spaces and gives the pen's move. It is measured on the same
    // repaired text that fillText draws, so both agree.
    return extents.x_advance;
}

void Canvas::fillText(std::string_view utf8, double x, double y) {
    auto* cr = static_cast<cairo_t*>(context_);
    cairo_set_source_rgb(cr, channel(fill_.r), channel(fill_.g), channel(fill_.b));
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, validUtf8(utf8).c_str());
    check("text");
}

std::vector<std::uint8_t> Canvas::jpeg(int quality) {
    cairo_surface_t* surface = surfaceOf(surface_);
    // Flushing writes pending drawing into the pixel data before it is encoded with the surface's
    // own stride.
    cairo_surface_flush(surface);
    return encodeJpeg(cairo_image_surface_get_data(surface), width_, height_,
                      cairo_image_surface_get_stride(surface), quality);
}

double wrapText(Canvas& canvas, std::string_view text, double x, double y, double maxWidth,
                double lineHeight, int maxLines) {
    std::string line;
    int drawn = 0;
    for (const auto word : words(text)) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The whole candidate line is measured, spaces included, rather than adding word widths.
        // When the line is empty the word is taken whatever its width, so an over-wide word stands
        // alone.
        if (canvas.measureText(candidate) > maxWidth && !line.empty()) {
            canvas.fillText(line, x, y);
            y += lineHeight;
            ++drawn;
            line = word;
            // When maxLines lines are drawn the function returns at once. The word just carried
            // over, and all that follows it, is dropped; e.g. with maxLines 2, text needing three
            // lines returns y + 2 × lineHeight.
            if (drawn >= maxLines) return y;
        } else {
            line = std::move(candidate);
        }
    }
    // The last, partly filled line is drawn only if the line limit has not been reached.
    if (!line.empty() && drawn < maxLines) {
        canvas.fillText(line, x, y);
        y += lineHeight;
    }
    return y;
}

}  // namespace koralis::picture
