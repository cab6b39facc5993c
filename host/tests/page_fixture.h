/*
 * Compresses each body with Brotli when the page is constructed and exposes `EmbeddedFile` entries
 * that point into its own buffers, in the same shape as a built page. The entries borrow the
 * storage in `packed_`, so the `FixturePage` must outlive any span taken from `files()`.
 */
#pragma once
// A small embedded page built at test time, compressed as the build compresses the real one.
#include <brotli/encode.h>

#include <string>
#include <vector>

#include "host/resources/embedded_file.h"

namespace koralis::host::testing {

class FixturePage {
public:
    FixturePage(std::vector<std::pair<std::string, std::string>> files) : files_(std::move(files)) {
        for (const auto& [path, body] : files_) {
            // Sized to Brotli's worst-case bound plus slack; `size` goes in as the capacity and
            // comes back as the compressed length.
            std::vector<unsigned char> packed(BrotliEncoderMaxCompressedSize(body.size()) + 64);
            std::size_t size = packed.size();
            BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                  body.size(), reinterpret_cast<const uint8_t*>(body.data()), &size,
                                  packed.data());
            // Trims the buffer to the compressed length, so the entry's size covers only real
            // data.
            packed.resize(size);
            packed_.push_back(std::move(packed));
        }
        // Entries are built once every body is packed, pairing each path with its compressed
        // buffer by index.
        for (std::size_t i = 0; i < files_.size(); ++i) {
            // Fields are the path, the compressed pointer and length, and the unpacked length,
            // which is taken from the original body's size.
            entries_.push_back({files_[i].first, packed_[i].data(), packed_[i].size(), files_[i].second.size()});
        }
    }
    std::span<const EmbeddedFile> files() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> files_;
    std::vector<std::vector<unsigned char>> packed_;
    std::vector<EmbeddedFile> entries_;
};

// The page shell that every unmatched route falls back to.
inline const char* SHELL = "<!doctype html><html lang=\"fr\"><div id=\"root\"></div></html>";

// Five files, covering an exact match, an added ".html", a folder index and the shell.
inline FixturePage shopPage() {
    return FixturePage({{"/index.html", SHELL},
                        {"/assets/index-3f2a.js", "console.log('page');"},
                        {"/assets/index-9c1d.css", "body{margin:0}"},
                        {"/aide.html", "<p>aide</p>"},
                        {"/guide/index.html", "<p>guide</p>"}});
}

}  // namespace koralis::host::testing
