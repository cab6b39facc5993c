#pragma once
// The full reset: the shop as on the day the application was installed.
#include "core/store/store.h"

namespace koralis {

inline constexpr std::string_view RESET_FAILED_TEXT = "Impossible de supprimer la base locale.";

// Empties the twelve tables and restarts every id sequence at 1, in one transaction. A failure
// leaves everything as it was and is refused with RESET_FAILED_TEXT (the cause goes to the
// diagnostic output).
void resetEverything(Store& store);

}  // namespace koralis
