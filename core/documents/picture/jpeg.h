#pragma once
// JPEG in and out for the drawn pictures, on libjpeg-turbo.
//
// Pixels are 32-bit words 0x00RRGGBB in the machine's byte order, rows top to bottom: the layout
// of a cairo RGB24 surface, so that a decoded photo is drawn and a drawn canvas is encoded
// without converting.
#include <cstdint>
#include <vector>

namespace koralis::picture {

struct DecodedJpeg {
    int fullWidth = 0;  // the picture's own size
    int fullHeight = 0;
    int width = 0;      // the size it was decoded at
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width × height
};

// Decodes at the smallest of libjpeg's scales (1/8, 2/8 … 1) whose result still covers
// `coverWidth` × `coverHeight` once the picture is fitted into that box: a 12-megapixel photo
// drawn 900 pixels wide is decoded at a quarter of its size, which is most of the time saved.
// Throws pdf::ImageError when the bytes are not a JPEG libjpeg can decode to RGB.
DecodedJpeg decodeJpeg(const std::vector<std::uint8_t>& bytes, int coverWidth, int coverHeight);

// Encodes `height` rows of `width` pixels, `stride` bytes apart, at `quality` (1–100).
std::vector<std::uint8_t> encodeJpeg(const std::uint8_t* rows, int width, int height, int stride,
                                     int quality);

}  // namespace koralis::picture
