#include "core/stock/low_stock_order.h"

#include <algorithm>

#include "core/common/categories.h"
#include "core/common/low_stock.h"
#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"

namespace koralis {
namespace {

std::optional<std::string> optionalText(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.text(column);
}

}  // namespace

double lowStockOrderQuantity(double currentStock) { return std::max(1.0, ORDER_UP_TO - currentStock); }

std::vector<OrderLineProposal> lowStockOrderLines(Store& store, std::string_view search) {
    enum Col { Id, Name, Category, Brand, Model, CurrentStock, BuyPrice };
    // The stock screen's own search, so that the lines are those of the list the user looks at.
    const SearchMatch match(store.db(), searchTable("searchProducts"), lowerText(trimText(search)));
    const auto number = [](const char* column) {
        return std::string("CASE WHEN typeof(") + column + ") IN ('integer', 'real') THEN " + column + " ELSE 0 END";
    };
    Statement row(store.db().handle(),
                  "SELECT p.id, p.name, p.category, p.brand, p.model, " + number("p.currentStock") + ", " +
                      number("p.buyPrice") + " FROM products p WHERE p.id IN (" + match.idsSql() + ") AND " +
                      number("p.currentStock") + " <= ? ORDER BY p.id");
    const int next = match.bind(row, 1);
    row.bind(next, static_cast<double>(LOW_STOCK_THRESHOLD));
    std::vector<OrderLineProposal> lines;
    while (row.step()) {
        OrderLineProposal line;
        line.productId = row.integer(Id);
        line.name = optionalText(row, Name).value_or("");
        line.category = optionalText(row, Category).value_or("");
        if (line.category.empty()) line.category = DEFAULT_CATEGORY;
        line.brand = optionalText(row, Brand);
        line.model = optionalText(row, Model);
        line.currentStock = row.real(CurrentStock);
        line.quantity = lowStockOrderQuantity(line.currentStock);
        line.unitPrice = row.real(BuyPrice);
        lines.push_back(std::move(line));
    }
    return lines;
}

nlohmann::json toJson(const OrderLineProposal& line) {
    nlohmann::json out{{"productId", line.productId},
                       {"name", line.name},
                       {"category", line.category},
                       {"currentStock", numberJson(line.currentStock)},
                       {"quantity", numberJson(line.quantity)},
                       {"unitPrice", numberJson(line.unitPrice)}};
    if (line.brand) out["brand"] = *line.brand;
    if (line.model) out["model"] = *line.model;
    return out;
}

}  // namespace koralis
