#pragma once
// `stockValueAt`: what the stock was worth, at today's buying prices, at the end of a chosen
// day, rebuilt backwards from today's stock by undoing the movements dated after that day.
//
// Only the movements after the cut-off are read (newest first, through the date index), and only
// the products they name; the rest of the stock is worth what it is worth now, a figure kept as
// products change. Going 90 days back reads 90 days of movements, whatever the shop's age.
#include <optional>
#include <string_view>

#include "core/common/dates.h"
#include "core/store/store.h"

namespace koralis {

// Undoing the movements later than `cutOff` (none: none is undone):
//   "ADJUST" → the quantity becomes previousStock; "IN" → quantity − |quantityAdded|, not below 0;
//   "OUT" → quantity + |quantityAdded|; any other type changes nothing.
// Movements of one date are undone in store order (lower id first). A product starts from its
// currentStock, or from 0 once it no longer exists; the value is Σ max(0, quantity) × the
// product's buyPrice now (0 for a product that no longer exists).
double stockValueAfterUndoing(Store& store, std::optional<Instant> cutOff);

// The value at the end of the local day `day` (YYYY-MM-DD); an empty or unreadable day undoes no
// movement.
double stockValueAt(Store& store, std::string_view day);

}  // namespace koralis
