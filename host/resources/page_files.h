#pragma once
// Answers a request path of the page from the embedded files: the same lookup serves the
// window's private scheme and the browser mode.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/resources/embedded_file.h"

namespace koralis::host {

struct PageFile {
    std::string path;         // the entry that answered
    std::string contentType;
    std::string body;         // decoded bytes
};

// Exact path, then path + ".html", then path + "/index.html", then "/index.html", so any path
// the page invents for its own routes is answered with the page shell. Query and fragment are
// ignored. Empty only when the table has no index.html.
std::optional<PageFile> findPageFile(std::span<const EmbeddedFile> files, std::string_view path);

// The content type of a file name by its extension ("application/octet-stream" when unknown).
std::string contentTypeFor(std::string_view path);

// Decodes one entry (throws std::runtime_error when the stream is damaged).
std::string decodeEmbedded(const EmbeddedFile& file);

}  // namespace koralis::host
