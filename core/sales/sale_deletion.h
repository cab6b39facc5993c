#pragma once
// Deleting sales from the history with everything they did: their goods back in stock, their
// ledger entries, debts and customer balances taken back, their lines and records removed.
#include <cstdint>
#include <vector>

#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis {

// Deletes the given sales in one transaction, in the order given; a sale already gone is skipped.
// Answers the identifiers of the sales deleted.
std::vector<std::int64_t> deleteSales(Store& store, const std::vector<std::int64_t>& saleIds, Instant now);

}  // namespace koralis
