#pragma once
// A composed document as a document command answers it: {fileName, mimeType, bytes}, the bytes
// as a JSON binary value that the host writes out or serves as a download.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace koralis {

inline constexpr const char* PDF_MIME_TYPE = "application/pdf";
inline constexpr const char* JPEG_MIME_TYPE = "image/jpeg";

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

// A name as it goes into a document's file name: every run of characters other than the ASCII
// letters and digits becomes one "-" (accented letters too), then all is lower case. A leading or
// trailing "-" stays: "Éts Rabe & Fils" → "-ts-rabe-fils".
inline std::string fileNamePiece(std::string_view name) {
    std::string piece;
    bool inRun = false;
    for (const char c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (kept) {
            piece += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (!inRun) {
            piece += '-';
        }
        inRun = !kept;
    }
    return piece;
}

}  // namespace koralis
