// Pictures in documents: a photo drawn the way the camera held it, and pictures that no page
// needs refused from their header before anything is decoded.
#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <array>

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/images.h"
#include "core/documents/pdf/jpeg_header.h"
#include "core/documents/tests/pdf_probe.h"

namespace koralis::pdf {
namespace {

using testing::Pixel;

constexpr Pixel RED{230, 20, 20};
constexpr Pixel GREEN{20, 200, 20};
constexpr Pixel BLUE{20, 20, 230};
constexpr Pixel BLACK{0, 0, 0};

// An EXIF block holding only the orientation tag, in either byte order.
std::vector<std::uint8_t> exifBlock(int orientation, bool bigEndian) {
    auto put16 = [&](std::vector<std::uint8_t>& out, unsigned v) {
        if (bigEndian) out.insert(out.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    auto put32 = [&](std::vector<std::uint8_t>& out, unsigned v) {
        if (bigEndian) {
            put16(out, v >> 16);
            put16(out, v & 0xFFFF);
        } else {
            put16(out, v & 0xFFFF);
            put16(out, v >> 16);
        }
    };
    std::vector<std::uint8_t> out = {'E', 'x', 'i', 'f', 0, 0};
    out.insert(out.end(), bigEndian ? std::initializer_list<std::uint8_t>{'M', 'M'}
                                    : std::initializer_list<std::uint8_t>{'I', 'I'});
    put16(out, 42);
    put32(out, 8);                      // IFD0 right after the header
    put16(out, 1);                      // one entry
    put16(out, 0x0112);                 // orientation
    put16(out, 3);                      // SHORT
    put32(out, 1);                      // one value
    put16(out, static_cast<unsigned>(orientation));
    put16(out, 0);                      // the rest of the value field
    put32(out, 0);                      // no next IFD
    return out;
}

// A 40 × 20 photo in four quarters, red and green on top, blue and black below, as a camera
// would store it, with its EXIF orientation (none for 0).
std::vector<std::uint8_t> quarteredJpeg(int orientation, bool bigEndian = true) {
    constexpr int WIDTH = 40;
    constexpr int HEIGHT = 20;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = WIDTH;
    cinfo.image_height = HEIGHT;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    if (orientation) {
        const auto exif = exifBlock(orientation, bigEndian);
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    std::array<std::uint8_t, WIDTH * 3> row{};
    while (cinfo.next_scanline < HEIGHT) {
        const bool top = cinfo.next_scanline < HEIGHT / 2;
        for (int x = 0; x < WIDTH; ++x) {
            const bool left = x < WIDTH / 2;
            const Pixel p = top ? (left ? RED : GREEN) : (left ? BLUE : BLACK);
            row[x * 3] = static_cast<std::uint8_t>(p.r);
            row[x * 3 + 1] = static_cast<std::uint8_t>(p.g);
            row[x * 3 + 2] = static_cast<std::uint8_t>(p.b);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

void expectColour(const Pixel& seen, const Pixel& expected, const std::string& where) {
    EXPECT_NEAR(seen.r, expected.r, 40) << where;
    EXPECT_NEAR(seen.g, expected.g, 40) << where;
    EXPECT_NEAR(seen.b, expected.b, 40) << where;
}

struct OrientationCase {
    int orientation;
    bool bigEndian;
    int width, height;  // as seen
    Pixel topLeft, topRight, bottomLeft, bottomRight;
    const char* fault;
};

// Catches: a phone photo printed sideways or mirrored (the orientation tag ignored, read in the
// wrong byte order, or turned the wrong way), or its upright size not reported for fitting.
TEST(PdfPictures, PhotosAreDrawnAsTheCameraHeldThem) {
    const OrientationCase cases[] = {
        {0, true, 40, 20, RED, GREEN, BLUE, BLACK, "a photo without a tag moved"},
        {1, false, 40, 20, RED, GREEN, BLUE, BLACK, "an upright photo moved"},
        {2, true, 40, 20, GREEN, RED, BLACK, BLUE, "not mirrored left to right"},
        {3, false, 40, 20, BLACK, BLUE, GREEN, RED, "half a turn not applied"},
        {4, true, 40, 20, BLUE, BLACK, RED, GREEN, "not mirrored top to bottom"},
        {5, false, 20, 40, RED, BLUE, GREEN, BLACK, "not mirrored along the diagonal"},
        {6, true, 20, 40, BLUE, RED, BLACK, GREEN, "a quarter turn clockwise not applied"},
        {6, false, 20, 40, BLUE, RED, BLACK, GREEN, "little-endian EXIF not read"},
        {7, true, 20, 40, BLACK, GREEN, BLUE, RED, "not mirrored along the other diagonal"},
        {8, false, 20, 40, GREEN, BLACK, RED, BLUE, "a quarter turn anticlockwise not applied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto jpeg = quarteredJpeg(c.orientation, c.bigEndian);
        const auto header = readJpegHeader(jpeg);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, 40);
        EXPECT_EQ(header->orientation, c.orientation ? c.orientation : 1);

        Document document;
        Page& page = document.addPage(100, 100);
        const Image image = document.loadImage(ImageFormat::Jpeg, jpeg);
        EXPECT_EQ(image.pixelWidth, c.width);
        EXPECT_EQ(image.pixelHeight, c.height);
        // Drawn in a box of its own proportions: 2 mm per pixel, from (10, 10).
        const double w = image.pixelWidth * 2.0;
        const double h = image.pixelHeight * 2.0;
        page.image(image, 10, 10, w, h);
        const auto bytes = document.bytes();
        if (c.orientation == 6) testing::renderPng(bytes, "photo-orientation-6", 60);
        expectColour(testing::pixelAt(bytes, 0, 10 + w / 4, 10 + h / 4), c.topLeft, "top left");
        expectColour(testing::pixelAt(bytes, 0, 10 + w * 3 / 4, 10 + h / 4), c.topRight, "top right");
        expectColour(testing::pixelAt(bytes, 0, 10 + w / 4, 10 + h * 3 / 4), c.bottomLeft,
                     "bottom left");
        expectColour(testing::pixelAt(bytes, 0, 10 + w * 3 / 4, 10 + h * 3 / 4), c.bottomRight,
                     "bottom right");
        // Nothing spills out of the box.
        expectColour(testing::pixelAt(bytes, 0, 10 + w + 3, 10 + h / 2), Pixel{255, 255, 255}, "right of the box");
        expectColour(testing::pixelAt(bytes, 0, 10 + w / 2, 10 + h + 3), Pixel{255, 255, 255}, "below the box");
    }
}

// A PNG whose header claims `width` × `height` pixels: the signature, IHDR, the start of the
// pixel data and IEND. A reader knows the size once it reaches the pixel data.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    auto crc = [](const std::uint8_t* data, std::size_t size) {
        std::uint32_t c = 0xFFFFFFFF;
        for (std::size_t i = 0; i < size; ++i) {
            c ^= data[i];
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
        }
        return ~c;
    };
    auto be32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                               std::uint8_t(v)});
    };
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        be32(out, crc(out.data() + start, out.size() - start));
    };
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, width);
    be32(ihdr, height);
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // 1-bit grey: the smallest file per pixel
    chunk("IHDR", ihdr);
    chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00});
    chunk("IEND", {});
    return out;
}

// A lossless WebP header claiming `width` × `height` (each at most 16384).
std::vector<std::uint8_t> webpHeaderOnly(std::uint32_t width, std::uint32_t height) {
    const std::uint32_t bits = (width - 1) | ((height - 1) << 14);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 26, 0, 0, 0, 'W', 'E', 'B', 'P',
                                     'V', 'P', '8', 'L', 14, 0, 0, 0, 0x2F};
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    out.resize(out.size() + 9, 0);
    return out;
}

// A JPEG frame header (SOF0) claiming `width` × `height`.
std::vector<std::uint8_t> jpegHeaderOnly(std::uint16_t width, std::uint16_t height) {
    return {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, std::uint8_t(height >> 8), std::uint8_t(height),
            std::uint8_t(width >> 8), std::uint8_t(width), 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1,
            0xFF, 0xD9};
}

// Catches: a small file that claims a huge picture decoded into width × height × 4 bytes (a
// logo of 16384 × 16384 pixels asks for a gigabyte) before anything checks its size.
TEST(PdfPictures, HugePicturesAreRefusedFromTheirHeader) {
    struct Case {
        const char* name;
        ImageFormat format;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"PNG 100000 × 100000", ImageFormat::Png, pngHeaderOnly(100000, 100000)},
        {"PNG 8000 × 8000", ImageFormat::Png, pngHeaderOnly(8000, 8000)},
        {"WEBP 16384 × 16384", ImageFormat::Webp, webpHeaderOnly(16384, 16384)},
        {"JPEG 65000 × 65000", ImageFormat::Jpeg, jpegHeaderOnly(65000, 65000)},
    };
    Document document;
    for (const auto& c : cases) {
        try {
            document.loadImage(c.format, c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find("image trop grande"), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
    // The limit itself: 50 million pixels pass the check, one row more does not.
    EXPECT_NO_THROW(checkImageSize(10'000, 5'000));
    EXPECT_THROW(checkImageSize(10'000, 5'001), ImageError);
    EXPECT_THROW(checkImageSize(0, 10), ImageError);
    // The document goes on after a refused picture.
    document.addA4Page().image(document.loadImage(ImageFormat::Jpeg, quarteredJpeg(0)), 10, 10, 40, 20);
    EXPECT_FALSE(document.bytes().empty());
}

}  // namespace
}  // namespace koralis::pdf
