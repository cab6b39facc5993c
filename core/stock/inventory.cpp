/*
 * Answers the inventory screen and its reports from two search tables: searchInventory for
 * products and searchManualCounts for manual counts. Each function first builds a typed search
 * match and turns it into a WHERE clause over the alias s, whose parameters match.bind fills from
 * index 1. The list functions map a window of ids to store records, and the figures come from one
 * aggregate row. The report functions step through every match with a fresh statement.
 * INVENTORY_ORDER and COUNT_ORDER give the lists and the reports the same order.
 */
#include "core/stock/inventory.h"

#include <sqlite3.h>

#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"
#include "core/store/store.h"

namespace koralis {
namespace {

// Equal products stay in store order, as a stable sort of the whole list leaves them; the search
// table's columns sort in French.
constexpr const char* INVENTORY_ORDER = "s.category, s.name, s.id";
// Newest first; equal days by the latest saved first.
constexpr const char* COUNT_ORDER = " ORDER BY s.date DESC, s.id DESC";

// An empty match finds every row, so no WHERE is added.
std::string whereClause(const SearchMatch& match) {
    return match.empty() ? std::string() : " WHERE " + match.condition("s");
}

}  // namespace

InventoryList inventoryList(Store& store, std::string_view search, ListWindow window) {
    const SearchMatch match = typedSearch(store.db(), "searchInventory", search);
    const WindowRows shown = windowRows(match, {"", INVENTORY_ORDER}, window);
    // recordsInOrder is handed the ids in window order, so the rows keep the category-then-name
    // order.
    return {recordsInOrder(store, "products", shown.ids), shown.more};
}

InventoryFigures inventoryFigures(Store& store, std::string_view search) {
    const SearchMatch match = typedSearch(store.db(), "searchInventory", search);
    // Without a search, the figures kept for every product as products come and go.
    auto& sums = store.db().cached(
        match.empty() ? std::string("SELECT products, quantity, buyValue, sellValue FROM searchInventoryTotals")
                      : "SELECT count(*), total(s.quantity), total(s.buyValue), total(s.sellValue)"
                        " FROM searchInventory s" + whereClause(match));
    match.bind(sums, 1);
    sums.step();
    // The columns come in select order: the count, then the quantity, the buying value and the
    // selling value.
    InventoryFigures figures{sums.integer(0), {sums.real(1), sums.real(2), sums.real(3)}};
    sums.reset();
    return figures;
}

std::vector<InventoryProduct> inventoryProducts(Store& store, std::string_view search) {
    enum Col { Id, Name, Category, Brand, Model, SerialNumber, CurrentStock, BuyPrice, SellPrice };
    const SearchMatch match = typedSearch(store.db(), "searchInventory", search);
    // Joins each product record for its names and prices, but takes the quantity from the search
    // table's column.
    Statement row(store.db().handle(),
                  "SELECT p.id, p.name, p.category, p.brand, p.model, p.serialNumber, s.quantity, p.buyPrice,"
                  " p.sellPrice FROM searchInventory s JOIN products p ON p.id = s.id" +
                      whereClause(match) + " ORDER BY " + INVENTORY_ORDER);
    match.bind(row, 1);
    std::vector<InventoryProduct> products;
    while (row.step()) {
        InventoryProduct p;
        p.id = row.integer(Id);
        // A missing name or category becomes empty text, while brand, model and serial number stay
        // absent.
        p.name = row.optionalText(Name).value_or("");
        p.category = row.optionalText(Category).value_or("");
        p.brand = row.optionalText(Brand);
        p.model = row.optionalText(Model);
        p.serialNumber = row.optionalText(SerialNumber);
        p.currentStock = row.real(CurrentStock);
        p.buyPrice = row.numberOrZero(BuyPrice);
        p.sellPrice = row.numberOrZero(SellPrice);
        products.push_back(std::move(p));
    }
    return products;
}

// Runs the same aggregate as the screen's figures and drops the count, so the report's totals
// equal the screen's.
InventoryTotals inventoryTotals(Store& store, std::string_view search) { return inventoryFigures(store, search).totals; }

ManualCountList manualCountList(Store& store, std::string_view search, ListWindow window) {
    const SearchMatch match = typedSearch(store.db(), "searchManualCounts", search);
    auto& matches = store.db().cached("SELECT s.id FROM searchManualCounts s" + whereClause(match) + COUNT_ORDER);
    match.bind(matches, 1);
    ManualCountList list;
    // list.matchCount is handed to windowIds together with the window; nothing else here sets it,
    // so it stays 0 unless windowIds fills it.
    list.rows = recordsInOrder(store, "manualInventories", windowIds(matches, window, list.matchCount));
    return list;
}

std::vector<ManualInventory> manualInventoryLines(Store& store, std::string_view search) {
    const SearchMatch match = typedSearch(store.db(), "searchManualCounts", search);
    Statement matches(store.db().handle(), "SELECT s.id FROM searchManualCounts s" + whereClause(match) + COUNT_ORDER);
    match.bind(matches, 1);
    std::vector<ManualInventory> lines;
    while (matches.step()) {
        // A line whose record is no longer found is skipped, so the report can hold fewer lines
        // than the search matched.
        if (auto line = store.get<ManualInventory>(matches.integer(0))) lines.push_back(std::move(*line));
    }
    return lines;
}

nlohmann::json toJson(const InventoryList& list) { return {{"rows", list.rows}, {"more", list.more}}; }

nlohmann::json toJson(const InventoryFigures& figures) {
    // The count is written as a plain integer, while every total goes through numberJson.
    return {{"matchCount", figures.matchCount},
            {"totals",
             {{"quantity", numberJson(figures.totals.quantity)},
              {"buyValue", numberJson(figures.totals.buyValue)},
              {"sellValue", numberJson(figures.totals.sellValue)}}}};
}

nlohmann::json toJson(const ManualCountList& list) { return {{"rows", list.rows}, {"matchCount", list.matchCount}}; }

}  // namespace koralis
