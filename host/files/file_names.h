#pragma once
// Default names and extensions of the save dialogs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace koralis::host {

// `name` unchanged when it already ends (in any letter case) with one of `extensions`, else
// name + "." + the first extension in lower case.
std::string withExtension(std::string_view name, const std::vector<std::string>& extensions);

// Every character but an ASCII letter, a digit, "-" or "_" becomes "_", then "_" is trimmed
// from both ends.
std::string safeFileNamePart(std::string_view text);

// "MAGASIN_KORALIS_sauvegarde_{seconds}.olbackup.json"; negative seconds count as 0.
std::string backupFileName(std::int64_t secondsSince1970);

// The browser's download: "MAGASIN_KORALIS_sauvegarde_{AAAA-MM-JJ}.olbackup.json", the UTC day.
std::string backupDownloadName(std::string_view utcDay);

// The chosen path with `.ext` added when its file name has no extension at all, as a typed
// name gets from the system dialog.
std::filesystem::path withDefaultExtension(const std::filesystem::path& chosen,
                                           std::string_view defaultExtension);

}  // namespace koralis::host
