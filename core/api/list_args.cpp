/*
 * Appends the optional window arguments to a command's specs, and turns the checked arguments back
 * into a ListWindow through clampedWindow.
 */
#include "core/api/list_args.h"

namespace koralis {

std::vector<ArgSpec> withListWindow(std::vector<ArgSpec> specs) {
    specs.push_back({"offset", ArgType::Integer, false});
    specs.push_back({"limit", ArgType::Integer, false});
    return specs;
}

ListWindow listWindow(const Args& args) {
    // Absent arguments fall back to 0 and LIST_WINDOW_DEFAULT.
    return clampedWindow(args.has("offset") ? args.integer("offset") : 0,
                         args.has("limit") ? args.integer("limit") : LIST_WINDOW_DEFAULT);
}

}  // namespace koralis
