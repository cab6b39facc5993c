/*
 * Turns the data URLs the store keeps into bytes, and decodes PNG and WEBP into flat RGB.
 * parseDataUrl splits the URL and hands a base64 payload to decodeBase64, which reads it through a
 * lookup table built at compile time. declaredImageFormat reads only the URL's prefix to choose a
 * decoder. Each decoder reads the picture's size from its header, passes it to checkImageSize
 * before allocating, decodes to RGBA and hands that buffer to flattenOntoWhite, which reuses it
 * for the RGB result.
 */
#include "core/documents/pdf/images.h"

#include <png.h>
#include <webp/decode.h>

#include <array>
#include <string>

#include "core/common/text.h"

namespace koralis::pdf {
namespace {

// Markers lying outside the 0–63 range of real values: one for a character that ends decoding, one
// for a character that is passed over.
constexpr int BASE64_INVALID = -1;
constexpr int BASE64_SKIP = -2;

// Standard and URL-safe alphabets both decode; white space (a wrapped data URL) is skipped.
constexpr std::array<int, 256> base64Table() {
    std::array<int, 256> table{};
    for (auto& v : table) v = BASE64_INVALID;
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    // The two URL-safe symbols take the same values as '+' and '/'.
    table['-'] = 62;
    table['_'] = 63;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = BASE64_SKIP;
    return table;
}

constexpr auto BASE64 = base64Table();

// Lays each RGBA pixel onto white and packs the result as RGB in the same buffer (each pixel's
// three bytes land at or before its four, which are read first), so a picture costs one buffer.
RgbPixels flattenOntoWhite(std::vector<std::uint8_t> buffer, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        // The blend with white is out = (c·a + 255·(255−a) + 127) / 255, rounded to nearest. With
        // a = 255 the colour is unchanged, a = 0 gives 255 (white), and c = 0 with a = 128 gives
        // 32512 / 255 = 127.
        const unsigned alpha = buffer[i * 4 + 3];
        const unsigned rgb[3] = {buffer[i * 4], buffer[i * 4 + 1], buffer[i * 4 + 2]};
        for (int c = 0; c < 3; ++c) {
            buffer[i * 3 + c] =
                static_cast<std::uint8_t>((rgb[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    // Keeps only the packed RGB bytes; the tail past count × 3 held RGBA bytes that were already
    // read.
    buffer.resize(count * 3);
    return RgbPixels{width, height, std::move(buffer)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        // Padding may only end the text. A data character after any '=' is refused, but white
        // space after it is still skipped.
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = BASE64[static_cast<unsigned char>(c)];
        if (value == BASE64_SKIP) continue;
        if (value == BASE64_INVALID || padding) return std::nullopt;
        // Bits come in six at a time, and a byte leaves once eight are held. The unsigned buffer
        // may wrap, but that loses only bits already emitted.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    if (bits >= 6) return std::nullopt;  // a lone sixth of a byte: the text was cut
    return out;
}

std::optional<DataUrl> parseDataUrl(std::string_view text) {
    const auto trimmed = trimText(text);
    std::string_view url = trimmed;
    if (url.size() < 5 || lowerText(url.substr(0, 5)) != "data:") return std::nullopt;
    const auto comma = url.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view header = url.substr(5, comma - 5);
    const std::string_view payload = url.substr(comma + 1);
    bool base64 = false;
    if (header.size() >= 7 && lowerText(header.substr(header.size() - 7)) == ";base64") {
        base64 = true;
        header.remove_suffix(7);
    }
    DataUrl result;
    // The type is whatever precedes the first parameter: "image/png;charset=x" gives "image/png",
    // and an empty header gives an empty type.
    result.mediaType = lowerText(header.substr(0, header.find(';')));
    if (base64) {
        auto bytes = decodeBase64(payload);
        if (!bytes) return std::nullopt;
        result.bytes = std::move(*bytes);
    } else {
        // Without ;base64 the payload is copied byte for byte, with no percent decoding.
        result.bytes.assign(payload.begin(), payload.end());
    }
    return result;
}

ImageFormat declaredImageFormat(std::string_view dataUrl) {
    const std::string head =
        lowerText(dataUrl.substr(0, std::min<std::size_t>(dataUrl.size(), 64)));
    constexpr std::string_view prefix = "data:image/";
    // Only the first 64 characters are lowered, so the prefix must end within them. rfind at 0 is
    // a starts-with test: "data:image/JPG;base64,…" gives "jpg", hence Jpeg.
    if (head.rfind(prefix, 0) != 0) return ImageFormat::Png;
    const auto end = head.find(";base64,", prefix.size());
    if (end == std::string::npos) return ImageFormat::Png;
    const std::string type = head.substr(prefix.size(), end - prefix.size());
    if (type == "jpeg" || type == "jpg") return ImageFormat::Jpeg;
    if (type == "webp") return ImageFormat::Webp;
    return ImageFormat::Png;
}

void checkImageSize(std::int64_t width, std::int64_t height) {
    // Dividing instead of multiplying keeps width × height from overflowing. With width 10 000,
    // heights up to 5 000 pass and 5 001 is refused.
    if (width > 0 && height > 0 && width <= MAX_IMAGE_PIXELS && height <= MAX_IMAGE_PIXELS / width) {
        return;
    }
    throw ImageError("image trop grande : " + std::to_string(width) + " × " +
                     std::to_string(height) + " pixels (au plus " +
                     std::to_string(MAX_IMAGE_PIXELS / 1'000'000) + " millions de pixels)");
}

RgbPixels decodePng(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw ImageError(std::string("PNG illisible : ") + image.message);
    }
    try {
        // The size comes from the header read by begin_read, before any pixel is decoded. Refusing
        // the picture here must release what begin_read set up.
        checkImageSize(image.width, image.height);
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    // Read as plain sRGB with alpha and flatten here, as a browser's canvas would (libpng's own
    // composition works in linear light and gives lighter edges).
    image.format = PNG_FORMAT_RGBA;
    // For RGBA, PNG_IMAGE_SIZE is width × height × 4, the layout flattenOntoWhite expects. A row
    // stride of 0 asks libpng for packed rows.
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw ImageError("PNG illisible : " + message);
    }
    return flattenOntoWhite(std::move(rgba), static_cast<int>(image.width),
                            static_cast<int>(image.height));
}

RgbPixels decodeWebp(const std::vector<std::uint8_t>& bytes) {
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) throw ImageError("WEBP illisible");
    checkImageSize(width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rgba(stride * static_cast<std::size_t>(height));
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), rgba.data(), rgba.size(),
                            static_cast<int>(stride))) {
        throw ImageError("WEBP illisible");
    }
    return flattenOntoWhite(std::move(rgba), width, height);
}

}  // namespace koralis::pdf
