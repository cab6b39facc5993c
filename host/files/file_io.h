#pragma once
// Whole-file writes and reads whose failures carry the system's description.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace koralis::host {

// Creates the file or replaces its whole content. Throws UserError with the system's text.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Throws UserError with the system's text.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace koralis::host
