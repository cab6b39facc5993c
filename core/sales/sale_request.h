#pragma once
// What the point of sale asks for when the owner validates the invoice being built: the cart and
// the panel's choices. It is a request, never the truth: prices, costs, stock and the open cash
// session are read again inside the transaction that records the sale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/dates.h"
#include "core/store/records.h"

namespace koralis {

struct CartLine {
    std::int64_t productId = 0;
    double quantity = 0;
    // A line kept from the sale being modified: it is sold again at that line's price and cost.
    // Without it the line is sold at the product's prices of now.
    std::optional<std::int64_t> saleItemId;
};

// The walk-in customer's fields as typed (trimmed by the rules that store them).
struct WalkInCustomer {
    std::string name;
    std::string phone;
    std::string address;
};

struct SaleRequest {
    // The sale being modified; nullopt for a new sale.
    std::optional<std::int64_t> modifiedSaleId;
    std::vector<CartLine> lines;  // in cart order
    // The registered customer chosen; nullopt for a walk-in customer.
    std::optional<std::int64_t> customerId;
    WalkInCustomer walkIn;
    std::string paymentMethod = std::string(PaymentMethod::CASH);
    std::string paymentRef;  // as typed; kept only with mobile money
    bool isCredit = false;
    std::optional<Instant> dueDate;  // 00:00 UTC of the day chosen; kept only on credit
};

}  // namespace koralis
