#pragma once
// What kind of picture some bytes are, by their first bytes rather than by the type a data URL
// declares: a browser shows a PNG labelled as JPEG all the same, and so do the documents.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/documents/pdf/images.h"

namespace koralis::picture {

inline std::optional<pdf::ImageFormat> pictureFormat(const std::vector<std::uint8_t>& bytes) {
    auto startsWith = [&bytes](std::string_view magic, std::size_t at = 0) {
        return bytes.size() >= at + magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
    };
    if (startsWith("\xFF\xD8\xFF")) return pdf::ImageFormat::Jpeg;
    if (startsWith("\x89PNG")) return pdf::ImageFormat::Png;
    if (startsWith("RIFF") && startsWith("WEBP", 8)) return pdf::ImageFormat::Webp;
    return std::nullopt;
}

}  // namespace koralis::picture
