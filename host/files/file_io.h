#pragma once
// Whole-file writes and reads whose failures carry the system's description. Every file the host
// writes (documents, pictures, backups) goes through writeWholeFile.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace koralis::host {

// Creates the file or replaces its whole content, all at once: the bytes go to a temporary file
// in the same folder, which is synced and then renamed over the target. A write that fails half
// way (a full disk) leaves the old file exactly as it was and no temporary file behind. A file
// replaced keeps its permissions; a new one gets 0644 less the umask. Throws UserError with the
// system's text.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Throws UserError with the system's text.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace koralis::host
