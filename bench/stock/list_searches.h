#pragma once
// A keystroke in the search of every list that grows (the entry history, the product lists, the
// sales history, the journal, the contacts, the manual counts, the sheets), as the page asks it:
// each text typed one letter at a time, every prefix timed through the command that answers the
// rows in view. Where the count and totals come apart from the rows, they are timed beside it, and
// so is the next keystroke's rows asked while they run (the figures give way to it).
#include <functional>

#include "core/api/application.h"

namespace koralis::bench {

// `known` tells whether the build has a command (so that an older build can be timed the same way).
void measureListSearches(Application& app, const std::function<bool(const char*)>& known, double goalMs);

}  // namespace koralis::bench
