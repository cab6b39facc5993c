#pragma once
// "Remplir par stock bas" of the purchase order panel: the low-stock products among those the
// stock screen's product search finds (all of them, not only the rows in view), each ordered up
// to a stock of ORDER_UP_TO. The order itself is never stored; this only proposes its lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/store.h"

namespace koralis {

// A product is ordered up to this stock, and at least one unit.
inline constexpr double ORDER_UP_TO = 10;

struct OrderLineProposal {
    std::int64_t productId = 0;
    std::string name;
    std::string category;  // the default category when the product has none
    std::optional<std::string> brand;
    std::optional<std::string> model;
    double currentStock = 0;  // 0 when missing
    double quantity = 0;
    double unitPrice = 0;  // the product's buying price, 0 when missing
};

// max(1, ORDER_UP_TO − stock): 3 → 7, 0 → 10, 5 → 5, −2 → 12.
double lowStockOrderQuantity(double currentStock);

// The products the stock search `search` finds whose stock is at most LOW_STOCK_THRESHOLD, in the
// stock list's order.
std::vector<OrderLineProposal> lowStockOrderLines(Store& store, std::string_view search);

nlohmann::json toJson(const OrderLineProposal& line);

}  // namespace koralis
