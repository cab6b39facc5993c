// The advertising picture: what is written where (recorded from the real canvas as it draws),
// and the JPEG the command answers, checked at a few pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/documents/picture/canvas.h"
#include "core/documents/product_sheets.h"
#include "core/documents/tests/pdf_probe.h"
#include "core/documents/tests/sheet_fixture.h"
#include "core/documents/tests/test_pictures.h"

namespace koralis::testing {
namespace {

struct Drawn {
    std::string text;
    double x = 0, y = 0;
};

// The real canvas, keeping a list of every text it fills.
class RecordingCanvas : public picture::Canvas {
  public:
    RecordingCanvas() : Canvas(ADVERTISING_WIDTH, ADVERTISING_HEIGHT) {}
    void fillText(std::string_view utf8, double x, double y) override {
        drawn.push_back({std::string(utf8), x, y});
        Canvas::fillText(utf8, x, y);
    }
    // The texts drawn at x, in order.
    std::vector<Drawn> at(double x) const {
        std::vector<Drawn> found;
        for (const auto& d : drawn) {
            if (d.x == x) found.push_back(d);
        }
        return found;
    }
    const Drawn* find(const std::string& text) const {
        for (const auto& d : drawn) {
            if (d.text == text) return &d;
        }
        return nullptr;
    }
    std::vector<Drawn> drawn;
};

using AdvertisingPicture = SheetShop;

std::string repeatWords(const std::string& word, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + word;
    return text;
}

// Catches: Arial bold not found (another face wraps names at other words than the browser).
TEST(PictureCanvas, TextIsMeasuredInArialBold) {
    picture::Canvas canvas(100, 100);
    canvas.setFont(34);
    // Arial Bold advance widths, in thousandths of the size: Z 611, U 722, O 778, R 722, I 278,
    // space 278, K 722, A 722, L 611, S 667.
    EXPECT_NEAR(canvas.measureText("ZUZORIZ KORALIS"), 9111 * 34 / 1000.0, 0.5);
}

struct WrapCase {
    std::string text;
    int maxLines;
    std::vector<std::string> lines;  // as drawn
    const char* fault;
};

// Catches: the line limit not applied (or applied one line late), a word wider than the width
// split or dropped, white space drawn as a line.
TEST(PictureCanvas, WrapTextLines) {
    const std::string wide = "Ultrafinesupercalifragilisticexpialidocieux";
    const std::vector<WrapCase> cases = {
        {"SAMSUNG GALAXY", 2, {"SAMSUNG GALAXY"}, "a short text wrapped"},
        // Nine "Go" fit in 900 pixels at 58 px, ten do not.
        {repeatWords("Go", 20), 2, {repeatWords("Go", 9), repeatWords("Go", 9)},
         "more than two lines drawn"},
        {repeatWords("Go", 20), 99, {repeatWords("Go", 9), repeatWords("Go", 9), repeatWords("Go", 2)},
         "the last line dropped"},
        {wide + " " + wide + " X", 2, {wide, wide}, "a wide word split or joined"},
        {"", 2, {}, "an empty text drawn"},
        {" \t \u00a0 ", 2, {}, "white space drawn"},
        {"  iPhone\n15  ", 2, {"iPhone 15 "}, "white space not separating words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        RecordingCanvas canvas;
        canvas.setFont(58);
        const double y = picture::wrapText(canvas, c.text, 90, 200, 900, 66, c.maxLines);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < canvas.drawn.size(); ++i) {
            lines.push_back(canvas.drawn[i].text);
            EXPECT_EQ(canvas.drawn[i].y, 200 + 66.0 * static_cast<double>(i));
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(y, 200 + 66.0 * static_cast<double>(c.lines.size()));
    }
}

// Catches: a text or a block out of its place, the name not upper-cased, the family pieces not
// joined by " • ", the name's second line pushing the family down, the price band without price.
TEST(AdvertisingLayout, TextsAtTheirBaselines) {
    for (const bool longName : {false, true}) {
        SCOPED_TRACE(longName ? "long name" : "short name");
        auto sheet = sheetNamed(longName ? repeatWords("Galaxy", 20) : "iPhone 15 Pro (256 Go)");
        sheet.brand = "Apple";
        sheet.model = "A3102";
        if (!longName) sheet.priceText = "4 800 000 Ar";
        RecordingCanvas canvas;
        paintAdvertisingPicture(canvas, sheet);
        ASSERT_TRUE(canvas.find("ZUZORIZ KORALIS"));
        EXPECT_EQ(canvas.find("ZUZORIZ KORALIS")->y, 118);
        const auto family = canvas.find("Téléphones portables • Apple • A3102");
        ASSERT_TRUE(family);
        EXPECT_EQ(family->x, 90);
        EXPECT_EQ(family->y, 280);
        EXPECT_EQ(canvas.find("CARACTÉRISTIQUES")->y, 820);
        std::vector<Drawn> name;
        for (const auto& d : canvas.at(90)) {
            if (d.y >= 200 && d.y < 280) name.push_back(d);
        }
        if (longName) {
            ASSERT_EQ(name.size(), 2u);
            EXPECT_EQ(name[1].y, 266);
            EXPECT_EQ(name[0].text.substr(0, 6), "GALAXY");
            EXPECT_EQ(canvas.find("PRIX : 4 800 000 Ar"), nullptr);
        } else {
            ASSERT_EQ(name.size(), 1u);
            EXPECT_EQ(name[0].text, "IPHONE 15 PRO (256 GO)");
            const auto price = canvas.find("PRIX : 4 800 000 Ar");
            ASSERT_TRUE(price);
            EXPECT_EQ(price->x, 120);
            EXPECT_EQ(price->y, 1248);
        }
    }
}

struct RowsCase {
    std::string value;
    std::size_t rowsDrawn;
    double lastLabelY;
    const char* fault;
};

// Catches: more than 12 rows, the stop past y 1180 not applied (or applied before drawing the
// row), an empty value without "-", a blank row drawn, values wrapped past two lines.
TEST(AdvertisingLayout, CharacteristicRowsStopInTime) {
    const std::vector<RowsCase> cases = {
        {"Oui", 8, 1178, "one-line values past the band's line"},
        {"", 8, 1178, "an empty value drawn without \"-\""},
        {"   ", 12, 870 + 11 * 12, "more than 12 rows, or a blank value taking a line"},
        {repeatWords("Compatible", 40), 5, 870 + 4 * 76, "a value wrapped past two lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        auto sheet = sheetNamed("Fiche");
        addRow(sheet, " ", "");
        for (int i = 1; i <= 15; ++i) addRow(sheet, "Ligne " + std::to_string(i), c.value);
        RecordingCanvas canvas;
        paintAdvertisingPicture(canvas, sheet);
        std::vector<Drawn> labels;
        for (const auto& d : canvas.at(90)) {
            if (d.text.starts_with("Ligne ")) labels.push_back(d);
        }
        ASSERT_EQ(labels.size(), c.rowsDrawn);
        EXPECT_EQ(labels.front().y, 870);
        EXPECT_EQ(labels.back().text, "Ligne " + std::to_string(c.rowsDrawn) + " :");
        EXPECT_EQ(labels.back().y, c.lastLabelY);
        const auto values = canvas.at(310);
        if (c.value.empty()) {
            ASSERT_FALSE(values.empty());
            EXPECT_EQ(values.front().text, "-");
        }
        if (c.value.size() > 100) {
            EXPECT_EQ(values.size(), 2 * c.rowsDrawn);
        }
    }
}

// Catches: a value written over a label wider than its column, or a short label's value moved.
TEST(AdvertisingLayout, ALongLabelPushesItsValueRight) {
    auto sheet = sheetNamed("Ordinateur");
    addRow(sheet, "RAM", "16 Go");
    addRow(sheet, "Accessoires inclus", "Chargeur et housse");
    RecordingCanvas canvas;
    paintAdvertisingPicture(canvas, sheet);
    EXPECT_EQ(canvas.find("16 Go")->x, 310);
    const auto value = canvas.find("Chargeur et housse");
    ASSERT_TRUE(value);
    canvas.setFont(26);
    EXPECT_GE(value->x, 90 + canvas.measureText("Accessoires inclus :") + 12);
    EXPECT_GT(value->x, 310);
    EXPECT_EQ(value->y, canvas.find("Accessoires inclus :")->y);
}

bool near(const Rgb8& pixel, std::uint32_t hex, int tolerance = 8) {
    return std::abs(pixel[0] - static_cast<int>(hex >> 16)) <= tolerance &&
           std::abs(pixel[1] - static_cast<int>((hex >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel[2] - static_cast<int>(hex & 0xFF)) <= tolerance;
}

std::string hexOf(const Rgb8& pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", pixel[0], pixel[1], pixel[2]);
    return text;
}

// The JPEG under test-artifacts/documents as {name}.png, to be looked at.
void saveArtefact(const std::vector<std::uint8_t>& jpeg, const std::string& name) {
    const auto picture = decodeJpegPicture(jpeg);
    const auto png = pngPicture(picture.width, picture.height,
                                [&picture](int x, int y) { return picture.at(x, y); });
    std::ofstream(artefactDir() / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

#define EXPECT_PIXEL(picture, x, y, hex) \
    EXPECT_TRUE(near((picture).at(x, y), hex)) << "(" << (x) << ", " << (y) << ") is " << hexOf((picture).at(x, y))

// Catches: a wrong gradient, a panel not cream, a photo not fitted and centred in its frame (or
// its frame drawn without a photo), a price band drawn without price, a file name not by the rule.
TEST_F(AdvertisingPicture, TheJpegAtAFewPixels) {
    auto withPhoto = sheetNamed("iPhone 15 Pro (256 Go)");
    withPhoto.priceText = "4 800 000 Ar";
    withPhoto.imageDataUrl = dataUrl("jpeg", jpegPicture(1050, 240, solid(200, 20, 30)));
    for (int i = 1; i <= 15; ++i) addRow(withPhoto, "Caractéristique " + std::to_string(i), "valeur");
    const auto file = document("advertising_picture_document", save(withPhoto));
    EXPECT_EQ(file["fileName"], "iphone-15-pro-256-go--publicite.jpg");
    EXPECT_EQ(file["mimeType"], "image/jpeg");
    const auto bytes = file["bytes"].get_binary();
    saveArtefact(bytes, "advertising-picture");
    const auto picture = decodeJpegPicture(bytes);
    ASSERT_EQ(picture.width, 1080);
    ASSERT_EQ(picture.height, 1350);
    EXPECT_PIXEL(picture, 3, 3, 0x4c261cu);
    EXPECT_PIXEL(picture, 1076, 1346, 0xb76e79u);
    EXPECT_PIXEL(picture, 60, 700, 0xfff8f0u);
    EXPECT_PIXEL(picture, 1000, 100, 0xfff8f0u);
    // 1050 × 240 fitted into 900 × 430: 900 × 206, centred, on the light beige frame.
    EXPECT_PIXEL(picture, 540, 540, 0xc8141eu);
    EXPECT_PIXEL(picture, 100, 450, 0xc8141eu);
    EXPECT_PIXEL(picture, 540, 420, 0xf8ece3u);
    EXPECT_PIXEL(picture, 540, 660, 0xf8ece3u);
    EXPECT_PIXEL(picture, 900, 1220, 0x7b3f46u);

    auto plain = sheetNamed("Redmi 13C");
    plain.imageDataUrl = "data:image/jpeg;base64,AAAA";
    const auto plainBytes = pictureOf(plain);
    saveArtefact(plainBytes, "advertising-picture-plain");
    const auto bare = decodeJpegPicture(plainBytes);
    EXPECT_PIXEL(bare, 540, 420, 0xfff8f0u);
    EXPECT_PIXEL(bare, 900, 1220, 0xfff8f0u);
}

// Catches: a PNG or WebP photo (or a PNG stored under a JPEG label) left out of the picture.
TEST_F(AdvertisingPicture, PhotosInEveryFormatAreDrawn) {
    for (const auto& url : {dataUrl("png", pngPicture(200, 200, solid(20, 160, 40))),
                            dataUrl("webp", webpPicture(200, 200, solid(20, 160, 40))),
                            dataUrl("jpeg", pngPicture(200, 200, solid(20, 160, 40)))}) {
        auto s = sheetNamed("Photo");
        s.imageDataUrl = url;
        const auto picture = decodeJpegPicture(pictureOf(s));
        EXPECT_PIXEL(picture, 540, 540, 0x14a028u);
        // A square photo fills the frame's height and is centred across it.
        EXPECT_PIXEL(picture, 300, 540, 0xf8ece3u);
    }
}

}  // namespace
}  // namespace koralis::testing
