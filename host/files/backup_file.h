#pragma once
// The backup document as the desktop's file commands handle it: a document given by the caller
// written as it is, and the first check of a file the user chose (the core checks the rest).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/admin/backup_document.h"

namespace koralis::host {

// Forces appCode and backupVersion on an object (any other value is left as it is), then
// serialises: two-space indentation, members in byte order of their names, non-ASCII as
// itself, integers without a point, no final newline. Throws UserError when a text is not
// valid UTF-8.
std::string backupFileText(nlohmann::json backup);

// Reads the chosen file whole; a file that starts with a byte-order mark is refused (UserError).
BackupDocument readChosenBackup(const std::filesystem::path& path);

// An object whose appCode is "MAGASIN_KORALIS" or "ORVANE_LUMIS", whose backupVersion is the
// integer 1 (not 1.0, not "1"), and which has a tables member of any kind.
bool isAcceptableBackup(const BackupHead& head);

}  // namespace koralis::host
