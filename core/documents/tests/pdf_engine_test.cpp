// The page primitives on real files: French text as a reader extracts it, placement, wrapping,
// pictures and libharu's errors.
#include <gtest/gtest.h>

#include <png.h>
#include <webp/encode.h>

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/images.h"
#include "core/documents/pdf/win_ansi.h"
#include "core/documents/tests/pdf_probe.h"

namespace koralis::pdf {
namespace {

using testing::PdfText;
using testing::readPdf;

// Slack allowed between a position asked for and the one read back from the file, in the same
// millimetres the page calls take.
constexpr double TOLERANCE = 0.3;

// Each case gives the single-byte string toWinAnsi must return for a UTF-8 input. A character with
// no code becomes one "?" per character, not per byte: "日本" gives two and the four-byte emoji one.
// Broken UTF-8 gives a "?" for each byte that cannot start or continue a character, without eating
// the valid byte after it. Zero-width characters are dropped, a tab becomes a space, and the thin
// and figure spaces take the same byte as the no-break space.
TEST(WinAnsi, FrenchTextAndSigns) {
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abc 123", "abc 123"},
        {"é è ê ë à â ç î ï ô ù û ü ÿ",
         "\xE9 \xE8 \xEA \xEB \xE0 \xE2 \xE7 \xEE \xEF \xF4 \xF9 \xFB \xFC \xFF"},
        {"É È Ê À Ç Î Ô Ù Û", "\xC9 \xC8 \xCA \xC0 \xC7 \xCE \xD4 \xD9 \xDB"},
        {"œ Œ Ÿ æ Æ", "\x9C \x8C \x9F \xE6 \xC6"},
        {"l’été — «oui» … • € – “x”",
         "l\x92\xE9t\xE9 \x97 \xABoui\xBB \x85 \x95 \x80 \x96 \x93x\x94"},
        {"1\u00A0000 N°",
         "1\xA0"
         "000 N\xB0"},
        {"日本", "??"},
        {"a😀b", "a?b"},
        {"\xC3", "?"},             // cut sequence
        {"\xC3(", "?("},           // lead byte without its continuation
        {"\xC3\x41", "?A"},        // ... which must not swallow the next letter
        {"\xC0\xAF", "??"},        // overlong form of '/': two bytes that start nothing
        {"\xED\xA0\x80", "???"},   // a surrogate is not a character
        // Composed first: an accent typed as its own mark prints as the accented letter.
        {"e\u0301le\u0300ve C\u0327A", "\xE9l\xE8ve \xC7" "A"},
        // Look-alikes: the spaces browsers write in French numbers, minus and hyphens, tab.
        {"1\u202F234\u2009Ar 10\u2007%", "1\xA0" "234\xA0" "Ar 10\xA0%"},
        {"\u2212" "5 \u2010 \u2011 \u2012", "-5 - - -"},
        {"tab\there", "tab here"},
        {"a\u200Bb\uFEFF", "ab"},
        {"\u02BCN", "\x92N"},
    };
    // The input is streamed so a failure names the text that was converted wrongly.
    for (const auto& c : cases) EXPECT_EQ(toWinAnsi(c.utf8), c.expected) << c.utf8;
}

// All phrases go on one line, separated by spaces. Each must be found exactly once by the reader,
// so a letter drawn as the wrong glyph, or dropped so two phrases merge, fails the count.
TEST(PdfText, FrenchTextReadsBackIntact) {
    const std::vector<std::string> phrases = {"àâäçéèêëîïôöùûüÿœæ",
                                              "ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ",
                                              "l’article",
                                              "—",
                                              "•",
                                              "…",
                                              "«",
                                              "»",
                                              "€",
                                              "N°",
                                              "Quantité",
                                              "échéance"};
    Document document;
    Page& page = document.addA4Page();
    std::string line;
    for (const auto& phrase : phrases) line += phrase + " ";
    // Positions are x then baseline y, in millimetres from the top-left corner.
    page.text(line, 20, 30, TextStyle{Font{11}});
    page.text("1\u00A0000 Ar", 20, 40, TextStyle{Font{11}});
    // The unmappable characters are still drawn, as question marks, and the text after them is
    // kept.
    page.text("日本 ok", 20, 50, TextStyle{Font{11}});
    const PdfText text = readPdf(document.bytes());
    for (const auto& phrase : phrases) EXPECT_EQ(text.all(phrase).size(), 1u) << phrase;
    // The no-break space prints as a space and keeps the width of one.
    const auto thousand = text.phrase("1 000 Ar");
    // The phrase is found only if the no-break space between the digits is extracted as an
    // ordinary space.
    ASSERT_TRUE(thousand);
    // Two characters without a code give two "?", and the space and "ok" follow unchanged.
    EXPECT_TRUE(text.contains("?? ok"));
}

// Catches: a "?" printed for a decomposed accent, the grouping space of French numbers, the
// minus sign or a tab, or a narrow space that lets a number break across lines. The page is kept
// as a picture for the eye (test-artifacts/documents/look-alikes-1.png).
TEST(PdfText, LookAlikesPrintAsTheirPlainForms) {
    struct Line {
        std::string utf8;
        // For the third line only "45 %" is checked, so the rest of that line may be extracted in
        // any form.
        std::string read;  // what a reader extracts
    };
    const std::vector<Line> lines = {
        {"Accents composés : e\u0301le\u0300ve, C\u0327A, o\u0302te\u0301", "élève, ÇA, ôté"},
        {"Espace fine insécable : 1\u202F234\u202F568 Ar", "1 234 568 Ar"},
        {"Espace fine : 45\u2009%  espace tabulaire : 10\u2007000", "45 %"},
        {"Moins : \u2212" "12 500 Ar, trait d\u2010union, insécable\u2011x, chiffre\u2012y",
         "-12 500 Ar, trait d-union, insécable-x, chiffre-y"},
        {"Tabulation :\tcolonne", "Tabulation : colonne"},
        {"Sans chasse :\u200B rien\uFEFF ici", "rien ici"},
        {"Cadratin\u2003et demi-cadratin\u2002ici", "Cadratin et demi-cadratin ici"},
    };
    Document document;
    Page& page = document.addA4Page();
    // Lines start at 25 and go 10 apart; y grows down the page.
    double y = 25;
    for (const auto& line : lines) {
        page.text(line.utf8, 20, y, TextStyle{Font{12}});
        y += 10;
    }
    // A narrow space holds a number together: at a width where "Total à payer 9" would fit,
    // the whole number goes down to the next line.
    const double width = document.textWidth("Total à payer 9", Font{12}) + 1;
    // The fourth field of the style is the wrap width. The narrow no-break spaces keep "9 876 543"
    // one word for wrapping, so it cannot share the first line with "Total à payer" and starts a
    // new one.
    page.text("Total à payer 9\u202F876\u202F543 Ar", 20, y, TextStyle{Font{12}, Rgb{}, Align::Left, width});
    const auto bytes = document.bytes();
    // The page is saved as a picture only for someone to look at; nothing below reads it.
    testing::renderPng(bytes, "look-alikes");
    const PdfText text = readPdf(bytes);
    const std::string all = text.pageText(0);
    for (const auto& line : lines) {
        EXPECT_TRUE(text.contains(line.read)) << line.read << " in " << all;
    }
    // No "?" anywhere on the page means every look-alike found a printable form.
    EXPECT_EQ(all.find('?'), std::string::npos) << all;
    const auto number = text.phrase("9 876 543");
    ASSERT_TRUE(number) << "the number was cut: " << all;
    // The number's baseline must lie more than 1 mm below that of "Total", that is, on a later
    // line.
    EXPECT_GT(number->first.baseline(), text.only("Total").baseline() + 1);
}

// The document's info strings are read back by the pdfinfo command-line tool asking for UTF-8
// output. The check needs each string followed by a newline, so a value that is cut off or has
// extra text after it fails.
TEST(PdfText, InfoStringsAreUtf8) {
    Document document;
    document.setInfo("Facture — élève « été »", "ZUZORIZ KORALIS");
    document.addA4Page();
    const auto file = testing::writeTemp(document.bytes(), "info.pdf");
    // The pipe is closed by pclose on every way out of the test.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen(("pdfinfo -enc UTF-8 '" + file.string() + "'").c_str(), "r"), pclose);
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    EXPECT_NE(out.find("Facture — élève « été »\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ZUZORIZ KORALIS\n"), std::string::npos) << out;
}

// The anchor x is the left edge for Left, the centre for Center and the right edge for Right, and
// y is always the baseline. A page of 80 × 120 checks that custom sizes are kept.
TEST(PdfText, AlignmentAndBaseline) {
    Document document;
    Page& page = document.addPage(80, 120);
    page.text("Gauche", 10, 20, TextStyle{Font{10}});
    page.text("Centre", 40, 30, TextStyle{Font{12, true}, Rgb{}, Align::Center});
    page.text("Droite", 70, 40, TextStyle{Font{8}, Rgb{}, Align::Right});
    const PdfText text = readPdf(document.bytes());
    ASSERT_EQ(text.pages.size(), 1u);
    EXPECT_NEAR(text.pages[0].width, 80, TOLERANCE);
    EXPECT_NEAR(text.pages[0].height, 120, TOLERANCE);
    const auto left = text.only("Gauche");
    EXPECT_NEAR(left.xMin, 10, TOLERANCE);
    EXPECT_NEAR(left.baseline(), 20, TOLERANCE);
    // The size read back is the font size given, so the reader sees 10, not a scaled value.
    EXPECT_NEAR(left.size(), 10, 0.2);
    const auto centre = text.only("Centre");
    EXPECT_NEAR((centre.xMin + centre.xMax) / 2, 40, TOLERANCE);
    EXPECT_NEAR(centre.baseline(), 30, TOLERANCE);
    const auto right = text.only("Droite");
    EXPECT_NEAR(right.xMax, 70, TOLERANCE);
    EXPECT_NEAR(right.baseline(), 40, TOLERANCE);
    // The measure the layout relies on is the width the reader sees.
    EXPECT_NEAR(document.textWidth("Gauche", Font{10}), left.xMax - left.xMin, 0.05);
}

// page.text returns the number of lines it drew. Line i has its baseline at 30 + i × line height.
// A width of 0 means no wrapping, so only the text's own \n and \r\n break it.
TEST(PdfText, WrappingAtAMaximumWidth) {
    struct Case {
        std::string text;
        double maxWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"court", 50, {"court"}},
        {"un deux trois quatre cinq six sept huit",
         30,
         {"un deux trois", "quatre cinq six", "sept huit"}},
        // A long word starts its own line rather than overflow the one before (it is 39.2 mm).
        {"le Anticonstitutionnellement fin", 40, {"le", "Anticonstitutionnellement", "fin"}},
        // A word wider than the whole width is cut between characters: twelve digits of
        // 1.96 mm fill 25 mm.
        {"IMEI 356938035643809356938035643809",
         25,
         {"IMEI", "356938035643", "809356938035", "643809"}},
        // Own line breaks are kept, with or without a width.
        {"Ligne une\nLigne deux\r\nLigne trois", 0, {"Ligne une", "Ligne deux", "Ligne trois"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Document document;
        Page& page = document.addA4Page();
        const TextStyle style{Font{10}, Rgb{}, Align::Left, c.maxWidth};
        EXPECT_EQ(page.text(c.text, 20, 30, style), static_cast<int>(c.lines.size()));
        const PdfText text = readPdf(document.bytes());
        // The line height is the font size times LINE_HEIGHT_FACTOR, in points, turned into
        // millimetres.
        const double lineHeight = 10 * LINE_HEIGHT_FACTOR / POINTS_PER_MM;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const auto found = text.phrase(c.lines[i]);
            ASSERT_TRUE(found) << c.lines[i] << " in " << text.pageText(0);
            EXPECT_NEAR(found->first.baseline(), 30 + lineHeight * static_cast<double>(i),
                        TOLERANCE)
                << c.lines[i];
            // With a width, the right edge of every line, measured from the left start at 20,
            // stays within the width plus rounding.
            if (c.maxWidth > 0) {
                EXPECT_LE(found->second.xMax - 20, c.maxWidth + 0.01) << c.lines[i];
            }
        }
    }
}

// Pictures of one colour with a transparency, in the formats that carry one.
std::vector<std::uint8_t> rgbaPng(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // libpng's simplified API needs a zeroed png_image with its version set before writing.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 8;
    image.height = 8;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels;
    // 64 pixels fill the 8 × 8 picture, four bytes each in RGBA order.
    for (int i = 0; i < 64; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed; the second writes into a
    // buffer of exactly that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    return out;
}

std::vector<std::uint8_t> rgbaWebp(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 64; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    std::uint8_t* output = nullptr;
    // The row stride is 8 pixels × 4 bytes. libwebp allocates the output, so it is copied and then
    // released with WebPFree.
    const std::size_t size = WebPEncodeLosslessRGBA(pixels.data(), 8, 8, 8 * 4, &output);
    std::vector<std::uint8_t> out(output, output + size);
    WebPFree(output);
    return out;
}

// The page is painted blue first, yet the picture's centre must show its colour laid onto white,
// not onto blue. Half-transparent red (alpha 128) over white gives 255 − 128 = 127 for green and
// blue, with red staying at 255. A fully transparent picture reads as pure white.
TEST(PdfImages, TransparencyIsLaidOntoWhite) {
    struct Case {
        std::string name;
        ImageFormat format;
        std::vector<std::uint8_t> bytes;
        int r, g, b;
    };
    const std::vector<Case> cases = {
        {"opaque PNG", ImageFormat::Png, rgbaPng(200, 30, 40, 255), 200, 30, 40},
        {"half-transparent PNG", ImageFormat::Png, rgbaPng(255, 0, 0, 128), 255, 127, 127},
        {"transparent PNG", ImageFormat::Png, rgbaPng(0, 0, 0, 0), 255, 255, 255},
        {"opaque WEBP", ImageFormat::Webp, rgbaWebp(200, 30, 40, 255), 200, 30, 40},
        {"half-transparent WEBP", ImageFormat::Webp, rgbaWebp(255, 0, 0, 128), 255, 127, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document document;
        Page& page = document.addPage(60, 60);
        page.fillRect(0, 0, 60, 60, Rgb{0, 0, 255});  // a picture hides what is behind it
        page.image(document.loadImage(c.format, c.bytes), 10, 10, 40, 20);
        const auto bytes = document.bytes();
        // (30, 20) is the centre of the 40 × 20 box placed at (10, 10), on page 0. The tolerance
        // of 4 per channel allows for rounding.
        const auto inside = testing::pixelAt(bytes, 0, 30, 20);
        EXPECT_NEAR(inside.r, c.r, 4);
        EXPECT_NEAR(inside.g, c.g, 4);
        EXPECT_NEAR(inside.b, c.b, 4);
        const auto outside = testing::pixelAt(bytes, 0, 30, 35);  // below the 20 mm box
        EXPECT_EQ(outside.b, 255);
        EXPECT_EQ(outside.r, 0);
    }
}

// Random bytes and empty input are refused with ImageError in all three formats, as is a logo name
// that is not a data URL. Text added afterwards must still reach the file.
TEST(PdfImages, UnreadablePicturesAreRefusedAndTheDocumentGoesOn) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'};
    Document document;
    Page& page = document.addA4Page();
    for (auto format : {ImageFormat::Jpeg, ImageFormat::Png, ImageFormat::Webp}) {
        EXPECT_THROW(document.loadImage(format, garbage), ImageError);
        EXPECT_THROW(document.loadImage(format, {}), ImageError);
    }
    EXPECT_THROW(document.loadDataUrlImage("logo.png", ImageFormat::Png), ImageError);
    page.text("Toujours là", 20, 20, TextStyle{});
    const PdfText text = readPdf(document.bytes());
    EXPECT_TRUE(text.contains("Toujours là"));
}

TEST(PdfErrors, LibharuErrorsBecomeExceptions) {
    Document document;
    // libharu refuses pages smaller than 3 pt.
    EXPECT_THROW(document.addPage(0.5, 0.5), PdfError);
    // After the refused page the same document still takes an A4 page and text.
    Page& page = document.addA4Page();
    page.text("Après l’erreur", 20, 20, TextStyle{});
    EXPECT_TRUE(readPdf(document.bytes()).contains("Après l’erreur"));
}

// decodeBase64 accepts padding, skips line breaks and takes the URL-safe '-' and '_' as well. It
// returns nothing for an unknown character, a lone leftover character or data after padding.
TEST(DataUrls, ParsingAndDeclaredFormat) {
    EXPECT_EQ(decodeBase64("TWFu"), std::vector<std::uint8_t>({'M', 'a', 'n'}));
    EXPECT_EQ(decodeBase64("TWE="), std::vector<std::uint8_t>({'M', 'a'}));
    EXPECT_EQ(decodeBase64("TQ=="), std::vector<std::uint8_t>({'M'}));
    EXPECT_EQ(decodeBase64("TW\nFu"), std::vector<std::uint8_t>({'M', 'a', 'n'}));
    EXPECT_EQ(decodeBase64("-_8="), std::vector<std::uint8_t>({0xFB, 0xFF}));
    EXPECT_FALSE(decodeBase64("TW*u"));
    EXPECT_FALSE(decodeBase64("T"));
    EXPECT_FALSE(decodeBase64("TQ==TQ=="));

    // The media type comes back in lower case, and the base64 part after the comma is decoded.
    const auto url = parseDataUrl("data:image/PNG;base64,TWFu");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->mediaType, "image/png");
    EXPECT_EQ(url->bytes.size(), 3u);
    EXPECT_FALSE(parseDataUrl("https://example.org/logo.png"));
    // A data URL without the comma and its data is refused.
    EXPECT_FALSE(parseDataUrl("data:image/png;base64"));

    struct Case {
        std::string url;
        ImageFormat format;
    };
    // Only png, jpeg, jpg and webp are recognised, without regard to case; any other type, and an
    // empty string, fall back to Png.
    const std::vector<Case> cases = {
        {"data:image/png;base64,AA", ImageFormat::Png},
        {"data:image/jpeg;base64,AA", ImageFormat::Jpeg},
        {"data:image/JPG;base64,AA", ImageFormat::Jpeg},
        {"data:image/webp;base64,AA", ImageFormat::Webp},
        {"data:image/gif;base64,AA", ImageFormat::Png},
        {"data:image/svg+xml;base64,AA", ImageFormat::Png},
        {"data:application/octet-stream;base64,AA", ImageFormat::Png},
        {"", ImageFormat::Png},
    };
    for (const auto& c : cases) EXPECT_EQ(declaredImageFormat(c.url), c.format) << c.url;
}

}  // namespace
}  // namespace koralis::pdf
