/*
 * Lists each distinct free unit name of products whose unit is 'autre', ordered by the lowest
 * product id using it.
 */
#include "core/stock/unit_names.h"

namespace koralis {

std::vector<std::string> customUnitNames(Store& store) {
    auto& names = store.db().cached(
        "SELECT otherUnit FROM products WHERE unit = 'autre' AND otherUnit IS NOT NULL"
        " GROUP BY otherUnit ORDER BY min(id)");
    std::vector<std::string> result;
    while (names.step()) result.push_back(names.text(0));
    names.reset();
    return result;
}

}  // namespace koralis
