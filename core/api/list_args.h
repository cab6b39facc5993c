#pragma once
// The arguments every growing list's command takes for its window: `offset` (default 0) and
// `limit` (default LIST_WINDOW_DEFAULT, at most LIST_WINDOW_MAX).
#include <vector>

#include "core/api/command_table.h"
#include "core/store/list_query.h"

namespace koralis {

// `specs` followed by the two window arguments.
std::vector<ArgSpec> withListWindow(std::vector<ArgSpec> specs);

ListWindow listWindow(const Args& args);

}  // namespace koralis
