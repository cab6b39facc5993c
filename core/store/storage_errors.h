#pragma once
// What the user reads when the data file itself refuses a write: a full disk, a file made
// read-only, a file moved or deleted while the shop was open. The transaction has been rolled
// back, so the message can say that nothing was half written; the application goes on.
#include <filesystem>
#include <optional>
#include <string>

#include "core/store/database.h"

namespace koralis {

// The French message for a failure of the file or the disk, nullopt for any other SQLite
// error (a fault of the program, reported as an internal error).
std::optional<std::string> storageFailureMessage(const DatabaseError& error,
                                                 const std::filesystem::path& dataFile);

}  // namespace koralis
