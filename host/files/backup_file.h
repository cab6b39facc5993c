#pragma once
// The backup document as a file: how it is written, and the first check when it is read back
// (the page checks the tables themselves).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace koralis::host {

// Forces appCode and backupVersion on an object (any other value is left as it is), then
// serialises: two-space indentation, members in byte order of their names, non-ASCII as
// itself, integers without a point, no final newline. Throws UserError when a text is not
// valid UTF-8.
std::string backupFileText(nlohmann::json backup);

// Parses the file's bytes as one JSON value: the text must be UTF-8 without a byte-order mark,
// nested no deeper than MAX_JSON_DEPTH. Throws UserError with the reader's description (line and
// column) when it is not.
nlohmann::json parseBackupText(std::string_view text);

// An object whose appCode is "MAGASIN_KORALIS" or "ORVANE_LUMIS", whose backupVersion is the
// integer 1 (not 1.0, not "1"), and which has a tables member of any kind.
bool isAcceptableBackup(const nlohmann::json& document);

}  // namespace koralis::host
