#pragma once
// What the inventory screen lists for a search: the products of the automatic inventory with
// their totals, and the lines of the manual counts. Its PDF reports print exactly these rows.
//
// Both searches are the screen's: the query is trimmed and lower-cased, and a row is found when
// its search text contains it (an empty query finds every row).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/records.h"

namespace koralis {

class Store;

// One product as the automatic inventory shows it; an absent number counts as 0.
struct InventoryProduct {
    std::int64_t id = 0;
    std::string category;  // empty when the product has none
    std::string name;
    std::optional<std::string> brand;
    std::optional<std::string> model;
    std::optional<std::string> serialNumber;
    double currentStock = 0;
    double buyPrice = 0;
    double sellPrice = 0;
};

struct InventoryTotals {
    double quantity = 0;   // Σ currentStock
    double buyValue = 0;   // Σ buyPrice × currentStock
    double sellValue = 0;  // Σ sellPrice × currentStock
};

// The products whose name, category, brand, model or serial number (those present, joined by
// spaces) contains the search, by category then name in French order (a product without category
// sorts as empty text); products equal on both stay in store order. The products grow with the
// shop: this reads them all, as the report prints them all.
std::vector<InventoryProduct> inventoryProducts(Store& store, std::string_view search);

InventoryTotals inventoryTotals(const std::vector<InventoryProduct>& products);

// The manual counts whose product name, category, comment or date (as the screen shows it)
// contains the search, newest first. Lines without a date are not listed.
std::vector<ManualInventory> manualInventoryLines(Store& store, std::string_view search);

}  // namespace koralis
