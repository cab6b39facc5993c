#pragma once
// The free unit names already in use, for the unit selectors of the product forms.
#include <string>
#include <vector>

#include "core/store/store.h"

namespace koralis {

// Each distinct free name of a product whose unit is "autre", in the order of the first product
// that uses it (the page normalises, merges spellings and sorts them).
std::vector<std::string> customUnitNames(Store& store);

}  // namespace koralis
