#pragma once
// The dashboard's two lists: the most recent sales (each with its reprint button) and the products
// in low stock. A shop with one record per serial-numbered phone may hold thousands of products at
// a stock of one, so the low-stock panel is a window of its list like every list that grows.
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

inline constexpr std::size_t RECENT_SALES_SHOWN = 5;

// The sales newest first, sales of one date in store order (lower id first), the first `count`.
// A sale whose date is unreadable has no place in that order and is left out.
nlohmann::json recentSales(Store& store, std::size_t count = RECENT_SALES_SHOWN);

struct LowStockList {
    nlohmann::json rows = nlohmann::json::array();  // the products in the window
    std::int64_t matchCount = 0;
};

// The products at or below LOW_STOCK_THRESHOLD, in store order (by id).
LowStockList lowStockList(Store& store, ListWindow window);
std::vector<Product> lowStockProducts(Store& store);

nlohmann::json toJson(const LowStockList& list);

}  // namespace koralis
