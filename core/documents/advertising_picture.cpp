// The advertising picture: a cream card on a brown-to-rose gradient with the shop's name, the
// product's name and family, its photo, its characteristics and its price.
#include <algorithm>
#include <optional>

#include "core/common/text.h"
#include "core/documents/pdf/images.h"
#include "core/documents/picture/canvas.h"
#include "core/documents/product_sheets.h"

namespace koralis {
namespace {

using picture::Canvas;
using picture::Colour;

constexpr Colour DARK_BROWN = Colour::hex(0x4c261c);
constexpr Colour WINE = Colour::hex(0x7b3f46);
constexpr Colour ROSE = Colour::hex(0xb76e79);
constexpr Colour CREAM = Colour::hex(0xfff8f0);
constexpr Colour LIGHT_BEIGE = Colour::hex(0xf8ece3);
constexpr Colour MUTED_BROWN = Colour::hex(0x8a675a);
constexpr Colour TEXT_BROWN = Colour::hex(0x3a2018);

constexpr int JPEG_QUALITY = 92;

// The photo's frame.
constexpr double FRAME_X = 90, FRAME_Y = 325, FRAME_WIDTH = 900, FRAME_HEIGHT = 430;

// The characteristics fill the card down to the price band: no more than 12 rows, and no row
// starts once the last one has passed this line.
constexpr std::size_t MAX_PICTURE_ROWS = 12;
constexpr double ROWS_END = 1180;
// A row: its label, then its value from VALUE_X (further right after a long label, up to
// VALUE_X_MAX) to VALUE_RIGHT.
constexpr double LABEL_X = 90;
constexpr double LABEL_GAP = 12;
constexpr double VALUE_X = 310;
constexpr double VALUE_X_MAX = 640;
constexpr double VALUE_RIGHT = 970;

void drawText(Canvas& canvas, const std::string& text, double x, double y, double size,
              Colour colour) {
    canvas.setFont(size);
    canvas.setFillColour(colour);
    canvas.fillText(text, x, y);
}

// A photo that cannot be read leaves its place empty: the card is still worth printing.
void drawPhoto(Canvas& canvas, const std::optional<std::string>& dataUrl) {
    if (!dataUrl) return;
    const auto parsed = pdf::parseDataUrl(*dataUrl);
    if (!parsed) return;
    const auto photo = picture::decodePhoto(parsed->bytes, static_cast<int>(FRAME_WIDTH),
                                            static_cast<int>(FRAME_HEIGHT));
    if (!photo) return;
    canvas.fillRoundedRect(FRAME_X, FRAME_Y, FRAME_WIDTH, FRAME_HEIGHT, 28, LIGHT_BEIGE);
    // Fitted whole into the frame and centred; a small photo is enlarged.
    const double scale =
        std::min(FRAME_WIDTH / photo->width(), FRAME_HEIGHT / photo->height());
    const double width = photo->width() * scale;
    const double height = photo->height() * scale;
    canvas.drawPhoto(*photo, FRAME_X + (FRAME_WIDTH - width) / 2,
                     FRAME_Y + (FRAME_HEIGHT - height) / 2, width, height);
}

void drawCharacteristics(Canvas& canvas, const ProductProfile& sheet) {
    drawText(canvas, "CARACTÉRISTIQUES", 90, 820, 32, DARK_BROWN);
    canvas.setFont(26);
    double y = 870;
    const auto rows = filledCharacteristics(sheet);
    for (std::size_t i = 0; i < rows.size() && i < MAX_PICTURE_ROWS; ++i) {
        const std::string label = rows[i].label + " :";
        canvas.setFillColour(WINE);
        canvas.fillText(label, LABEL_X, y);
        // A label wider than its column ("Accessoires inclus :") pushes its value to the right
        // instead of running under it; the value keeps the same right edge.
        const double valueX = std::clamp(LABEL_X + canvas.measureText(label) + LABEL_GAP,
                                         VALUE_X, VALUE_X_MAX);
        canvas.setFillColour(TEXT_BROWN);
        y = picture::wrapText(canvas, rows[i].value.empty() ? "-" : rows[i].value, valueX, y,
                              VALUE_RIGHT - valueX, 32, 2);
        y += 12;
        if (y > ROWS_END) break;
    }
}

}  // namespace

void paintAdvertisingPicture(Canvas& canvas, const ProductProfile& sheet) {
    canvas.fillLinearGradient(0, 0, ADVERTISING_WIDTH, ADVERTISING_HEIGHT,
                              {{0, DARK_BROWN}, {0.55, WINE}, {1, ROSE}});
    canvas.fillRoundedRect(52, 52, 976, 1246, 36, CREAM);
    drawText(canvas, "ZUZORIZ KORALIS", 90, 118, 34, DARK_BROWN);

    // The name and the family start at fixed heights, however many lines each takes.
    canvas.setFont(58);
    canvas.setFillColour(WINE);
    picture::wrapText(canvas, upperText(sheet.productName), 90, 200, 900, 66, 2);
    canvas.setFont(28);
    canvas.setFillColour(MUTED_BROWN);
    picture::wrapText(canvas, joinPresent({sheet.category, sheet.brand, sheet.model}, " • "), 90,
                      280, 900, 36, 2);

    drawPhoto(canvas, sheet.imageDataUrl);
    drawCharacteristics(canvas, sheet);

    if (sheet.priceText && !sheet.priceText->empty()) {
        canvas.fillRoundedRect(90, 1210, 900, 56, 18, WINE);
        drawText(canvas, "PRIX : " + *sheet.priceText, 120, 1248, 30, CREAM);
    }
}

std::vector<std::uint8_t> renderAdvertisingPicture(const ProductProfile& sheet) {
    Canvas canvas(ADVERTISING_WIDTH, ADVERTISING_HEIGHT);
    paintAdvertisingPicture(canvas, sheet);
    return canvas.jpeg(JPEG_QUALITY);
}

}  // namespace koralis
