#pragma once
// The stock screen's product list: every product in creation order, found by the product search
// (the fifteen pieces of a product: name, category, brand, model, serial number, warranty, the
// entry date in both forms, both prices as plain numbers and as money, the stock, availability
// words, the unit). One record per serial-numbered phone, so the list grows with the shop: the
// screen gets the rows in view and the number of matches; the stock totals, taken over all
// products whatever the search shows, are read apart so that a keystroke does not recompute them.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct StockValueTotals {
    double buy = 0;     // Σ buyPrice × currentStock
    double sell = 0;    // Σ sellPrice × currentStock
    double margin = 0;  // Σ (sellPrice − buyPrice) × currentStock
};

struct ProductList {
    nlohmann::json rows = nlohmann::json::array();  // the products in the window
    std::int64_t matchCount = 0;
};

// `search` as typed: trimmed and lower-cased here; empty finds every product.
ProductList productList(Store& store, std::string_view search, ListWindow window);

StockValueTotals stockValueTotals(Store& store);

nlohmann::json toJson(const ProductList& list);
nlohmann::json toJson(const StockValueTotals& totals);

}  // namespace koralis
