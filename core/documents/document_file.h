#pragma once
// A composed document as a document command answers it: {fileName, mimeType, bytes}, the bytes
// as a JSON binary value that the host writes out or serves as a download.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace koralis {

inline constexpr const char* PDF_MIME_TYPE = "application/pdf";

struct DocumentFile {
    std::string fileName;
    std::string mimeType = PDF_MIME_TYPE;
    std::vector<std::uint8_t> bytes;
};

inline nlohmann::json documentJson(DocumentFile file) {
    return nlohmann::json{{"fileName", std::move(file.fileName)},
                          {"mimeType", std::move(file.mimeType)},
                          {"bytes", nlohmann::json::binary(std::move(file.bytes))}};
}

}  // namespace koralis
