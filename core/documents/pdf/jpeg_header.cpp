/*
 * Walks a JPEG's marker segments from its start-of-image marker up to the first frame header. It
 * reads the size from that frame and the orientation from any EXIF APP1 segment met on the way.
 * Bytes bounds every read, both in the file and in the EXIF block, so a truncated file or a length
 * that runs past the end yields nullopt. A scan or end-of-image reached before any frame header
 * also gives nullopt.
 */
#include "core/documents/pdf/jpeg_header.h"

#include <cstring>
#include <span>

namespace koralis::pdf {
namespace {

constexpr std::uint8_t MARKER = 0xFF;
constexpr std::uint8_t START_OF_IMAGE = 0xD8;
constexpr std::uint8_t END_OF_IMAGE = 0xD9;
constexpr std::uint8_t START_OF_SCAN = 0xDA;
constexpr std::uint8_t APP1 = 0xE1;
constexpr std::uint16_t ORIENTATION_TAG = 0x0112;
constexpr std::uint16_t TIFF_SHORT = 3;

// Reads big- or little-endian integers inside one bounded span; out of range reads give nullopt.
class Bytes {
  public:
    Bytes(std::span<const std::uint8_t> data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}
    std::optional<std::uint32_t> read(std::size_t offset, std::size_t size) const {
        // Comparing offset first keeps data_.size() − offset from underflowing.
        if (offset > data_.size() || size > data_.size() - offset) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint8_t byte = data_[bigEndian_ ? offset + i : offset + size - 1 - i];
            value = (value << 8) | byte;
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> data_;
    bool bigEndian_;
};

// Start-of-frame markers carry the size: C0–CF except C4 (Huffman tables), C8 (reserved) and
// CC (arithmetic conditioning).
bool isFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: the restart markers and TEM.
bool standsAlone(std::uint8_t marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

// The orientation tag of IFD0 in an EXIF block ("Exif\0\0" then a TIFF structure).
std::optional<int> exifOrientation(std::span<const std::uint8_t> segment) {
    // The literal's implicit NUL supplies the second zero of the six-byte "Exif\0\0".
    constexpr char EXIF[] = "Exif\0";  // with its terminating NUL: six bytes
    if (segment.size() < sizeof EXIF || std::memcmp(segment.data(), EXIF, sizeof EXIF) != 0) {
        return std::nullopt;
    }
    const auto tiff = segment.subspan(sizeof EXIF);
    if (tiff.size() < 8) return std::nullopt;
    bool bigEndian = false;
    if (tiff[0] == 'M' && tiff[1] == 'M') bigEndian = true;
    else if (!(tiff[0] == 'I' && tiff[1] == 'I')) return std::nullopt;
    const Bytes bytes(tiff, bigEndian);
    // After the byte-order mark comes the TIFF magic number 42, then the offset of IFD0 from the
    // start of the TIFF structure.
    if (bytes.read(2, 2) != 42u) return std::nullopt;
    const auto ifd = bytes.read(4, 4);
    const auto count = ifd ? bytes.read(*ifd, 2) : std::nullopt;
    if (!count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        // Each IFD entry is 12 bytes: tag, type, count and a 4-byte value field. A SHORT sits in
        // the first two bytes of that field.
        const std::size_t entry = *ifd + 2 + static_cast<std::size_t>(i) * 12;
        const auto tag = bytes.read(entry, 2);
        if (!tag) return std::nullopt;
        if (*tag != ORIENTATION_TAG) continue;
        if (bytes.read(entry + 2, 2) != TIFF_SHORT) return std::nullopt;
        const auto value = bytes.read(entry + 8, 2);
        if (!value || *value < 1 || *value > 8) return std::nullopt;
        return static_cast<int>(*value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<JpegHeader> readJpegHeader(const std::vector<std::uint8_t>& data) {
    if (data.size() < 4 || data[0] != MARKER || data[1] != START_OF_IMAGE) return std::nullopt;
    const Bytes bytes(data, true);
    JpegHeader header;
    std::size_t pos = 2;
    // At the top of each pass, pos points at a marker's 0xFF. After the two marker bytes it points
    // at the length field, which counts itself but not the marker.
    while (pos + 1 < data.size()) {
        if (data[pos] != MARKER) return std::nullopt;
        const std::uint8_t marker = data[pos + 1];
        pos += 2;
        // With FF FF, stepping back one byte makes the second FF the start of the next marker.
        if (marker == MARKER) {  // fill byte before the real marker
            --pos;
            continue;
        }
        if (standsAlone(marker)) continue;
        if (marker == END_OF_IMAGE || marker == START_OF_SCAN) return std::nullopt;
        const auto length = bytes.read(pos, 2);
        // The length must cover its own two bytes and stay inside the file. For example, a length
        // of 16 at pos gives a 14-byte segment from pos + 2, and the walk resumes at pos + 16.
        if (!length || *length < 2 || *length > data.size() - pos) return std::nullopt;
        const auto segment = std::span<const std::uint8_t>(data).subspan(pos + 2, *length - 2);
        if (marker == APP1) {
            if (const auto orientation = exifOrientation(segment)) header.orientation = *orientation;
        } else if (isFrameHeader(marker)) {
            const Bytes frame(segment, true);
            // A frame segment starts with the sample precision, then height and width as
            // big-endian 16-bit values. A height or width of 0 is refused.
            const auto height = frame.read(1, 2);
            const auto width = frame.read(3, 2);
            if (!height || !width || *height == 0 || *width == 0) return std::nullopt;
            header.width = static_cast<int>(*width);
            header.height = static_cast<int>(*height);
            return header;
        }
        pos += *length;
    }
    return std::nullopt;
}

}  // namespace koralis::pdf
