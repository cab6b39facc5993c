#pragma once
// One file of the built page, compiled into the executable Brotli-compressed.
#include <cstddef>
#include <span>
#include <string_view>

namespace koralis::host {

struct EmbeddedFile {
    std::string_view path;            // request path, beginning with "/"
    const unsigned char* compressed;  // Brotli stream
    std::size_t compressedSize;
    std::size_t size;                 // size once decoded
};

// The generated table of the page's files (embedded_resources.cpp, written at build time).
std::span<const EmbeddedFile> embeddedPage();

}  // namespace koralis::host
