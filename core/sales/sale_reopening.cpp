/*
 * Rebuilds a recorded sale as the invoice panel's editable state and renders it as JSON.
 * reopenSale reads the sale, its customer contact, its recorded lines and each line's product from
 * the store. toJson turns the result into the object the panel reads. Each line's stock cap adds
 * back the units this sale took of that product, because recording the modification returns those
 * units to stock before the cart is taken from it again.
 */
#include "core/sales/sale_reopening.h"

#include <map>

#include "core/sales/sale_lines.h"
#include "core/store/record_json.h"

namespace koralis {

std::optional<ReopenedSale> reopenSale(Store& store, std::int64_t saleId) {
    const auto sale = store.get<Sale>(saleId);
    if (!sale) return std::nullopt;
    ReopenedSale reopened;
    reopened.saleId = saleId;
    reopened.customerId = sale->customerId;
    // A deleted contact leaves customerName empty while customerId is still passed on.
    if (sale->customerId) {
        if (const auto customer = store.get<Contact>(*sale->customerId)) reopened.customerName = customer->name;
    }
    reopened.walkInName = sale->walkInCustomerName.value_or("");
    reopened.walkInPhone = sale->walkInCustomerPhone.value_or("");
    reopened.walkInAddress = sale->walkInCustomerAddress.value_or("");
    // A sale stored without a payment method reopens as cash.
    reopened.paymentMethod = sale->paymentMethod.empty() ? std::string(PaymentMethod::CASH) : sale->paymentMethod;
    reopened.paymentRef = sale->paymentRef.value_or("");
    reopened.isCredit = sale->isCredit;
    // dueDay stays empty when the sale has no payment date.
    if (sale->paymentDate) reopened.dueDay = utcDayText(*sale->paymentDate);

    const auto recorded = recordedLines(store, saleId);
    // Summed over every line of the product, so each of its lines gets the same cap: lines of 2
    // and 3 units with 4 in stock each show 4 + 5 = 9.
    std::map<std::int64_t, double> soldHere;  // units of each product in this sale
    for (const auto& line : recorded) soldHere[line.productId] += line.quantity;
    for (const auto& line : recorded) {
        const auto product = store.get<Product>(line.productId);
        // For a deleted product the name is built from its id and the stock cap counts only the
        // units this sale took; price and cost come from linePrice and lineCost, which are given
        // the missing product.
        reopened.lines.push_back({line.id, line.productId,
                                  product ? product->name : "Produit #" + std::to_string(line.productId),
                                  line.quantity, linePrice(line, product), lineCost(line, product),
                                  (product ? product->currentStock : 0) + soldHere[line.productId]});
    }
    return reopened;
}

nlohmann::json toJson(const ReopenedSale& sale) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : sale.lines) {
        lines.push_back({{"saleItemId", line.saleItemId},
                         {"productId", line.productId},
                         {"name", line.name},
                         {"quantity", numberJson(line.quantity)},
                         {"price", numberJson(line.price)},
                         {"cost", numberJson(line.cost)},
                         {"stock", numberJson(line.stock)}});
    }
    // A missing customer id or name becomes JSON null rather than an absent key; the walk-in
    // fields are always strings.
    return {{"saleId", sale.saleId},
            {"customerId", sale.customerId ? nlohmann::json(*sale.customerId) : nlohmann::json(nullptr)},
            {"customerName", sale.customerName ? nlohmann::json(*sale.customerName) : nlohmann::json(nullptr)},
            {"walkInName", sale.walkInName},
            {"walkInPhone", sale.walkInPhone},
            {"walkInAddress", sale.walkInAddress},
            {"paymentMethod", sale.paymentMethod},
            {"paymentRef", sale.paymentRef},
            {"isCredit", sale.isCredit},
            {"dueDay", sale.dueDay},
            {"lines", std::move(lines)}};
}

}  // namespace koralis
