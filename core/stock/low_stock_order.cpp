/*
 * Proposes purchase order lines for low-stock products; nothing is written to the store.
 * lowStockOrderLines runs the stock screen's product search and keeps the matches whose stock is
 * at most LOW_STOCK_THRESHOLD, with a missing stock counted as zero. It fills one
 * OrderLineProposal per row in id order, taking each quantity from lowStockOrderQuantity. toJson
 * then turns each proposal into the object the page receives.
 */
#include "core/stock/low_stock_order.h"

#include <algorithm>

#include "core/common/categories.h"
#include "core/common/low_stock.h"
#include "core/common/text.h"
#include "core/store/record_json.h"
#include "core/store/search_tables.h"
#include "core/store/sql_functions.h"

namespace koralis {

// The floor of 1 keeps a product already at ORDER_UP_TO in the order: a stock of 10 gives max(1,
// 0) = 1.
double lowStockOrderQuantity(double currentStock) { return std::max(1.0, ORDER_UP_TO - currentStock); }

std::vector<OrderLineProposal> lowStockOrderLines(Store& store, std::string_view search) {
    // These indices must follow the SELECT's column order exactly.
    enum Col { Id, Name, Category, Brand, Model, CurrentStock, BuyPrice };
    // The stock screen's own search, so that the lines are those of the list the user looks at.
    const SearchMatch match = typedSearch(store.db(), "searchProducts", search);
    Statement row(store.db().handle(),
                  "SELECT p.id, p.name, p.category, p.brand, p.model, " + sqlNumberOrZero("p.currentStock") + ", " +
                      sqlNumberOrZero("p.buyPrice") + " FROM products p WHERE p.id IN (" + match.idsSql() + ") AND " +
                      sqlNumberOrZero("p.currentStock") + " <= ? ORDER BY p.id");
    // The search's own parameters come first; bind returns the next free index, which the
    // threshold takes for the final "?".
    const int next = match.bind(row, 1);
    row.bind(next, static_cast<double>(LOW_STOCK_THRESHOLD));
    std::vector<OrderLineProposal> lines;
    while (row.step()) {
        OrderLineProposal line;
        line.productId = row.integer(Id);
        line.name = row.optionalText(Name).value_or("");
        line.category = row.optionalText(Category).value_or("");
        // A null and an empty category both fall back to DEFAULT_CATEGORY.
        if (line.category.empty()) line.category = DEFAULT_CATEGORY;
        line.brand = row.optionalText(Brand);
        line.model = row.optionalText(Model);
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
    // When brand or model is absent, its key is left out of the JSON rather than sent as null.
    if (line.brand) out["brand"] = *line.brand;
    if (line.model) out["model"] = *line.model;
    return out;
}

}  // namespace koralis
