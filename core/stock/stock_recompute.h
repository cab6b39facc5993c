#pragma once
// A product's stock rebuilt from its movements, after entry lines were deleted.
#include <cstdint>

#include "core/store/store.h"

namespace koralis {

// Replays every movement of the product, oldest first, from the stock the product had before
// its earliest remaining movement: "IN" adds, "OUT" subtracts, any other type sets the stock to
// its recorded newStock. Each movement's previousStock/newStock are rewritten, and the product
// takes the final stock (negative when goods already sold lose their entry) and the date of its
// last movement. A product without movements falls to 0. A missing product is left alone.
void recomputeStock(WriteTx& tx, std::int64_t productId);

}  // namespace koralis
