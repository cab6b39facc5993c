#include "core/stock/inventory.h"

#include <sqlite3.h>

#include "core/common/dates.h"
#include "core/common/text.h"
#include "core/store/store.h"

namespace koralis {
namespace {

std::optional<std::string> optionalText(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.text(column);
}

// A number column as the screen reads it: anything that is not a number counts as 0.
double numberOrZero(const Statement& row, int column) {
    const int type = row.columnType(column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? row.real(column) : 0.0;
}

}  // namespace

std::vector<InventoryProduct> inventoryProducts(Store& store, std::string_view search) {
    enum Col { Id, Name, Category, Brand, Model, SerialNumber, CurrentStock, BuyPrice, SellPrice };
    const std::string query = lowerText(trimText(search));
    // Equal products stay in store order, as a stable sort of the whole list leaves them.
    Statement row(store.db().handle(), R"sql(
        SELECT id, name, category, brand, model, serialNumber, currentStock, buyPrice, sellPrice
        FROM products
        ORDER BY coalesce(category, '') COLLATE FRENCH, coalesce(name, '') COLLATE FRENCH, id)sql");
    std::vector<InventoryProduct> products;
    while (row.step()) {
        InventoryProduct p;
        p.id = row.integer(Id);
        p.name = optionalText(row, Name).value_or("");
        p.category = optionalText(row, Category).value_or("");
        p.brand = optionalText(row, Brand);
        p.model = optionalText(row, Model);
        p.serialNumber = optionalText(row, SerialNumber);
        if (!query.empty()) {
            const std::string text =
                lowerText(joinPresent({p.name, p.category, p.brand, p.model, p.serialNumber}, " "));
            if (text.find(query) == std::string::npos) continue;
        }
        p.currentStock = numberOrZero(row, CurrentStock);
        p.buyPrice = numberOrZero(row, BuyPrice);
        p.sellPrice = numberOrZero(row, SellPrice);
        products.push_back(std::move(p));
    }
    return products;
}

InventoryTotals inventoryTotals(const std::vector<InventoryProduct>& products) {
    InventoryTotals totals;
    for (const auto& p : products) {
        totals.quantity += p.currentStock;
        totals.buyValue += p.buyPrice * p.currentStock;
        totals.sellValue += p.sellPrice * p.currentStock;
    }
    return totals;
}

std::vector<ManualInventory> manualInventoryLines(Store& store, std::string_view search) {
    const std::string query = lowerText(trimText(search));
    ReadQuery newestFirst;
    newestFirst.index = "date";
    newestFirst.descending = true;
    auto lines = store.read<ManualInventory>(newestFirst);
    if (query.empty()) return lines;
    std::erase_if(lines, [&query](const ManualInventory& line) {
        const std::string date = formatDateTime(std::optional(line.date));
        const std::string text = lowerText(
            joinPresent({line.productName, line.category, line.comment, date}, " "));
        return text.find(query) == std::string::npos;
    });
    return lines;
}

}  // namespace koralis
