#pragma once
// What the inventory screen lists for a search: the products of the automatic inventory with
// their totals, and the lines of the manual counts. Its PDF reports print exactly these rows.
//
// Both searches are the screen's: the query is trimmed and lower-cased, and a row is found when
// its search text contains it (an empty query finds every row). Products and counts grow with the
// shop, so the screen gets the rows in view and the count and totals over every match, all
// computed in SQL over the inventory's search tables; only the reports read every match.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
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
// sorts as empty text); products equal on both stay in store order. A keystroke gets the rows in
// view alone; the count and totals over every match, which a letter that most products hold makes
// slow, are `inventoryFigures`, asked once the rows are shown.
struct InventoryList {
    nlohmann::json rows = nlohmann::json::array();  // the product records in the window
    bool more = false;                              // matches follow the window
};

struct InventoryFigures {
    std::int64_t matchCount = 0;
    InventoryTotals totals;  // over every match
};

InventoryList inventoryList(Store& store, std::string_view search, ListWindow window);
InventoryFigures inventoryFigures(Store& store, std::string_view search);

// Every match, in the list's order, with its totals: what the report prints.
std::vector<InventoryProduct> inventoryProducts(Store& store, std::string_view search);
InventoryTotals inventoryTotals(Store& store, std::string_view search);

// The manual counts whose product name, category, comment or date (as the screen shows it)
// contains the search, newest first (equal days: the latest saved first). Lines without a date
// are not listed.
struct ManualCountList {
    nlohmann::json rows = nlohmann::json::array();  // the records in the window
    std::int64_t matchCount = 0;
};

ManualCountList manualCountList(Store& store, std::string_view search, ListWindow window);

// Every match, in the list's order: what the report prints.
std::vector<ManualInventory> manualInventoryLines(Store& store, std::string_view search);

nlohmann::json toJson(const InventoryList& list);
nlohmann::json toJson(const InventoryFigures& figures);
nlohmann::json toJson(const ManualCountList& list);

}  // namespace koralis
