/*
 * Builds small test pictures from a per-pixel colour callback, encodes them as JPEG, PNG or
 * lossless WebP bytes, wraps bytes in a data URL, and decodes JPEG bytes back into RGB for
 * checking. The PNG and WebP paths share rgbPixels, which lays out tightly packed rows of three
 * bytes per pixel. The JPEG path packs each pixel into a 32-bit word instead and hands it to the
 * program's own encoder. DecodedPicture keeps its decoded rows in the three-byte layout, so at()
 * finds a pixel with the same index formula.
 */
#include "core/documents/tests/test_pictures.h"

#include <gtest/gtest.h>


#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include "core/common/base64.h"
#include "core/documents/picture/jpeg.h"

namespace koralis::testing {
namespace {

std::vector<std::uint8_t> rgbPixels(int width, int height, const PixelColour& colour) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            // Pixel (x, y) starts at byte (y * width + x) * 3; for width 2, pixel (1, 1) starts at
            // byte 9.
            std::copy(c.begin(), c.end(), pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3);
        }
    }
    return pixels;
}

}  // namespace

std::vector<std::uint8_t> jpegPicture(int width, int height, const PixelColour& colour,
                                      int quality) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            // Each pixel becomes one word 0x00RRGGBB, so colour {0x12, 0x34, 0x56} gives
            // 0x00123456; the row stride passed below is width * 4 bytes to match.
            pixels[static_cast<std::size_t>(y) * width + x] =
                (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
        }
    }
    return picture::encodeJpeg(reinterpret_cast<const std::uint8_t*>(pixels.data()), width,
                               height, width * 4, quality);
}

std::vector<std::uint8_t> pngPicture(int width, int height, const PixelColour& colour) {
    const auto pixels = rgbPixels(width, height, colour);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer the simplified libpng writer only computes the encoded size into size, so
    // the second call can write into a vector of exactly that length.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    return out;
}

std::vector<std::uint8_t> webpPicture(int width, int height, const PixelColour& colour) {
    const auto pixels = rgbPixels(width, height, colour);
    std::uint8_t* output = nullptr;
    // The encoder allocates output itself; its bytes are copied into the vector and then released
    // with WebPFree.
    const std::size_t size = WebPEncodeLosslessRGB(pixels.data(), width, height, width * 3, &output);
    std::vector<std::uint8_t> out(output, output + size);
    WebPFree(output);
    return out;
}

std::string dataUrl(const std::string& type, const std::vector<std::uint8_t>& bytes) {
    return "data:image/" + type + ";base64," + encodeBase64(bytes);
}

Rgb8 DecodedPicture::at(int x, int y) const {
    // For width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

DecodedPicture decodeJpegPicture(const std::vector<std::uint8_t>& bytes) {
    DecodedPicture picture;
    // A JPEG starts with the bytes 0xFF 0xD8; anything else records a non-fatal test failure and
    // returns the empty picture with width and height 0.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        ADD_FAILURE() << "not a JPEG";
        return picture;
    }
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read and before decompression starts, so a greyscale JPEG also comes
    // out as three channels.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        // Each scanline is decoded straight into its row of picture.rgb, at byte offset
        // output_scanline * width * 3.
        JSAMPROW row = picture.rgb.data() + static_cast<std::size_t>(info.output_scanline) * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

}  // namespace koralis::testing
