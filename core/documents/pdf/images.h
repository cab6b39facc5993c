#pragma once
// Pictures for the documents: data URLs as the store keeps them, and their decoding.
//
// JPEG goes into the PDF as it is (PDF readers decode it), turned upright when it is drawn
// (jpeg_header.h). PNG and WEBP are decoded here into
// plain RGB with any transparency laid onto white, which is what a printed page shows behind a
// picture anyway and keeps the file free of soft masks.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace koralis::pdf {

enum class ImageFormat { Jpeg, Png, Webp };

class ImageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The largest picture a document takes: 50 million pixels, a 50-megapixel phone photo (an A4
// page printed at 300 dpi needs under 9 million). A picture is decoded into 4 bytes per pixel,
// so a small file can claim gigabytes; its size is read from its header and checked first.
inline constexpr std::int64_t MAX_IMAGE_PIXELS = 50'000'000;

// Refuses (ImageError) a picture of that size that no page needs.
void checkImageSize(std::int64_t width, std::int64_t height);

// A picture loaded into one document (its handle belongs to that document).
struct Image {
    void* handle = nullptr;
    // The size as the picture is seen, upright: a photo stored sideways with an orientation
    // tag of 5 to 8 has its width and height swapped here.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The EXIF orientation (1 to 8) that Page::image applies when it draws the picture.
    int orientation = 1;
};

struct DataUrl {
    std::string mediaType;  // "image/png", lower case
    std::vector<std::uint8_t> bytes;
};

// "data:{type};base64,{data}" (or percent-free plain data); nullopt when it is not a data URL.
std::optional<DataUrl> parseDataUrl(std::string_view text);

// The format a data URL declares by its "data:image/{type};base64," prefix: PNG, JPEG and WEBP as
// such, JPG as JPEG; any other type, or no readable prefix, is tried as PNG.
ImageFormat declaredImageFormat(std::string_view dataUrl);

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width × height × 3, rows top to bottom
};

// Throw ImageError for bytes that are not a readable picture of that format, or that describe
// a picture larger than MAX_IMAGE_PIXELS (refused before anything is decoded).
RgbPixels decodePng(const std::vector<std::uint8_t>& bytes);
RgbPixels decodeWebp(const std::vector<std::uint8_t>& bytes);

}  // namespace koralis::pdf
