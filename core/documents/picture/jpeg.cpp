#include "core/documents/picture/jpeg.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstdlib>
#include <csetjmp>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/documents/pdf/images.h"

namespace koralis::picture {
namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr J_COLOR_SPACE NATIVE_XRGB = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE NATIVE_XRGB = JCS_EXT_XRGB;
#endif

// No decoded picture is drawn larger than a few times the advertising picture itself; what would
// take more memory than this is refused before it is allocated.
constexpr std::int64_t MAX_DECODED_PIXELS = 16'000'000;

// libjpeg's default error handler ends the process. This one jumps back to the call, which
// turns the message into an exception outside libjpeg's frames.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void jumpBack(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void ignoreWarning(j_common_ptr, int) {}

jpeg_error_mgr* errorManager(ErrorManager& errors) {
    jpeg_error_mgr* base = jpeg_std_error(&errors.base);
    base->error_exit = jumpBack;
    base->emit_message = ignoreWarning;
    return base;
}

// The scale numerator (over 8) that still covers the picture's size fitted into the box.
unsigned coveringScale(unsigned width, unsigned height, int coverWidth, int coverHeight) {
    const double fit = std::min(static_cast<double>(coverWidth) / width,
                                static_cast<double>(coverHeight) / height);
    return static_cast<unsigned>(std::clamp(std::ceil(fit * 8 - 1e-9), 1.0, 8.0));
}

// Everything that runs under libjpeg's error jump; false when libjpeg gave up. Only objects
// owned by the caller are touched here, so the jump skips no destructor.
bool decodeInto(jpeg_decompress_struct& info, ErrorManager& errors,
                const std::vector<std::uint8_t>& bytes, int coverWidth, int coverHeight,
                DecodedJpeg& out) {
    if (setjmp(errors.jump)) return false;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    out.fullWidth = static_cast<int>(info.image_width);
    out.fullHeight = static_cast<int>(info.image_height);
    info.scale_num = coveringScale(info.image_width, info.image_height, coverWidth, coverHeight);
    info.scale_denom = 8;
    info.out_color_space = NATIVE_XRGB;
    jpeg_calc_output_dimensions(&info);
    if (static_cast<std::int64_t>(info.output_width) * info.output_height > MAX_DECODED_PIXELS) {
        std::snprintf(errors.message, sizeof errors.message, "image trop grande (%u × %u)",
                      info.image_width, info.image_height);
        return false;
    }
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() +
                                                  static_cast<std::size_t>(info.output_scanline) *
                                                      out.width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool encodeInto(jpeg_compress_struct& info, ErrorManager& errors, const std::uint8_t* rows,
                int width, int height, int stride, int quality, unsigned char*& buffer,
                unsigned long& size) {
    if (setjmp(errors.jump)) return false;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = NATIVE_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rows + static_cast<std::size_t>(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

DecodedJpeg decodeJpeg(const std::vector<std::uint8_t>& bytes, int coverWidth, int coverHeight) {
    if (bytes.empty()) throw pdf::ImageError("image vide");
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = errorManager(errors);
    jpeg_create_decompress(&info);
    DecodedJpeg out;
    const bool done = decodeInto(info, errors, bytes, coverWidth, coverHeight, out);
    jpeg_destroy_decompress(&info);
    if (!done) throw pdf::ImageError(std::string("JPEG illisible : ") + errors.message);
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const std::uint8_t* rows, int width, int height, int stride,
                                     int quality) {
    jpeg_compress_struct info{};
    ErrorManager errors;
    info.err = errorManager(errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = encodeInto(info, errors, rows, width, height, stride, quality, buffer, size);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out;
    if (done) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!done) throw std::runtime_error(std::string("encodage JPEG impossible : ") + errors.message);
    return out;
}

}  // namespace koralis::picture
