#pragma once
// Pictures for the documents: data URLs as the store keeps them, and their decoding.
//
// JPEG goes into the PDF as it is (PDF readers decode it). PNG and WEBP are decoded here into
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

// A picture loaded into one document (its handle belongs to that document).
struct Image {
    void* handle = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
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

// Throw ImageError for bytes that are not a readable picture of that format.
RgbPixels decodePng(const std::vector<std::uint8_t>& bytes);
RgbPixels decodeWebp(const std::vector<std::uint8_t>& bytes);

}  // namespace koralis::pdf
