#pragma once
// Removing products and entry lines.
#include <cstdint>
#include <vector>

#include "core/store/store.h"

namespace koralis {

// The product and every movement of it (all types), at once. Sales keep their lines: an
// invoice then names the product as unknown. Returns false when the product did not exist.
bool deleteProduct(Store& store, std::int64_t productId);

struct StockEntriesDeletion {
    std::int64_t deleted = 0;                       // movements that existed and are gone
    std::vector<std::int64_t> recomputedProducts;  // in the order of the given lines
};

// Deletes the given movements in one bulk operation, then recomputes the stock of each product
// concerned, all in one transaction. Identifiers that no longer exist are skipped.
StockEntriesDeletion deleteStockEntries(Store& store, const std::vector<std::int64_t>& movementIds);

}  // namespace koralis
