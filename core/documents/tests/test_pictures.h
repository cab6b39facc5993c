#pragma once
// Pictures made on the spot for the document tests, in the formats a stored picture may come in,
// and their data URLs.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace koralis::testing {

using Rgb8 = std::array<std::uint8_t, 3>;
// The colour of the pixel at (x, y).
using PixelColour = std::function<Rgb8(int x, int y)>;

inline PixelColour solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return [=](int, int) { return Rgb8{r, g, b}; };
}

std::vector<std::uint8_t> jpegPicture(int width, int height, const PixelColour& colour,
                                      int quality = 95);
std::vector<std::uint8_t> pngPicture(int width, int height, const PixelColour& colour);
std::vector<std::uint8_t> webpPicture(int width, int height, const PixelColour& colour);

// "data:image/{type};base64,…"
std::string dataUrl(const std::string& type, const std::vector<std::uint8_t>& bytes);

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width × height × 3
    Rgb8 at(int x, int y) const;
};
// A JPEG decoded whole (fails the test when it is not one).
DecodedPicture decodeJpegPicture(const std::vector<std::uint8_t>& bytes);

}  // namespace koralis::testing
