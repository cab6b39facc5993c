/*
 * Turns a request path into a page file. The path is normalised, then candidate names are tried in
 * order against the embedded table by linear search. The matching entry is decoded in full and
 * given a content type by its own extension. contentTypeFor and decodeEmbedded are also usable on
 * their own.
 */
#include "host/resources/page_files.h"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>

#include "core/common/text.h"

namespace koralis::host {
namespace {

const EmbeddedFile* lookup(std::span<const EmbeddedFile> files, std::string_view path) {
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const EmbeddedFile& f) { return f.path == path; });
    return it == files.end() ? nullptr : &*it;
}

}  // namespace

std::string contentTypeFor(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a directory, so "/v1.2/app" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return "application/octet-stream";
    }
    // The extension is lowercased, so "LOGO.PNG" gets image/png.
    const std::string ext = lowerText(std::string(path.substr(dot + 1)));
    static const std::pair<const char*, const char*> types[] = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"map", "application/json"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"webp", "image/webp"},
        {"gif", "image/gif"},
        {"ico", "image/x-icon"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"txt", "text/plain; charset=utf-8"},
        {"wasm", "application/wasm"},
    };
    for (const auto& [e, type] : types) {
        if (ext == e) return type;
    }
    return "application/octet-stream";
}

std::string decodeEmbedded(const EmbeddedFile& file) {
    // The buffer is sized from the recorded decoded size. The decoder updates `decoded` with the
    // number of bytes it actually wrote.
    std::string out(file.size, '\0');
    std::size_t decoded = out.size();
    const auto result = BrotliDecoderDecompress(
        file.compressedSize, file.compressed, &decoded, reinterpret_cast<uint8_t*>(out.data()));
    // A stream that decodes to a different size than recorded counts as damaged too.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != file.size) {
        throw std::runtime_error("embedded file " + std::string(file.path) + " is damaged");
    }
    return out;
}

std::optional<PageFile> findPageFile(std::span<const EmbeddedFile> files, std::string_view path) {
    // Query and fragment are cut first, so "/app.js?v=3" looks up "/app.js".
    path = path.substr(0, path.find_first_of("?#"));
    std::string wanted(path);
    // A leading slash is added and trailing ones dropped, except for the root, so "shop/" becomes
    // "/shop".
    if (wanted.empty() || wanted.front() != '/') wanted.insert(wanted.begin(), '/');
    while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();

    const EmbeddedFile* found = nullptr;
    // For "/shop" the order is "/shop", "/shop.html", "/shop/index.html", then "/index.html". The
    // root yields "/index.html" rather than "//index.html".
    for (const std::string& candidate :
         {wanted, wanted + ".html", (wanted == "/" ? std::string() : wanted) + "/index.html",
          std::string("/index.html")}) {
        if ((found = lookup(files, candidate))) break;
    }
    if (!found) return std::nullopt;
    // The path and type come from the entry that answered, so "/shop" served by "/index.html" is
    // text/html.
    return PageFile{std::string(found->path), contentTypeFor(found->path), decodeEmbedded(*found)};
}

}  // namespace koralis::host
