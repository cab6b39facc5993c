#pragma once
// What a JPEG file says about itself before it is decoded: its size in pixels, from the frame
// header, and how the camera held it, from the EXIF orientation tag.
//
// JPEG pictures go into the PDF as they are, so the reader decodes them; the size is checked
// here first, and the orientation is applied when the picture is drawn (a phone photo is stored
// sideways with a tag saying so, and browsers show it upright).
#include <cstdint>
#include <optional>
#include <vector>

namespace koralis::pdf {

struct JpegHeader {
    int width = 0;   // as stored, before any turn
    int height = 0;
    // EXIF orientation, 1 to 8: 1 upright, 3 turned half a turn, 6 to be turned a quarter turn
    // clockwise, 8 a quarter turn anticlockwise, 2, 4, 5 and 7 the same mirrored. 1 without a tag.
    int orientation = 1;
};

// nullopt when the bytes are not a JPEG with a readable frame header.
std::optional<JpegHeader> readJpegHeader(const std::vector<std::uint8_t>& bytes);

}  // namespace koralis::pdf
