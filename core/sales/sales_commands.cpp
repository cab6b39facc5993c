// The point of sale's commands.
//
//   pos_products {search?, offset?, limit?}
//       → {rows: [{group: {heading}} | {product}], more}: the rows in view of the grouped list of
//         products in stock, and whether rows follow them
//   pos_product_figures {search?}
//       → {matchCount, groups: [{heading, count, stock}]}: the rows of the whole list (headings
//         and products) and each group's figures over every match, in the list's order; gives
//         way to a later call
//   sales_history {search?}              → {rows: [{id, date, customerLabel, paymentLabel,
//                                            totalAmount}]}: the first 80 matching sales
//   sales_history_selection {ids?, search?}
//                                        → the ids among them that the history search finds, in
//                                          history order; without ids, those of the rows shown
//   validate_sale {lines: [{productId, quantity, saleItemId?}], saleId?, customerId?,
//                  walkInName?, walkInPhone?, walkInAddress?, paymentMethod, paymentRef?,
//                  isCredit, dueDay?}
//       → {saleId}; with saleId, the modification of that sale. dueDay is YYYY-MM-DD ("" for none).
//   sale_for_modification {saleId}       → {saleId, customerId, customerName, walkInName, walkInPhone,
//                                            walkInAddress, paymentMethod, paymentRef, isCredit,
//                                            dueDay, lines: [{saleItemId, productId, name,
//                                            quantity, price, cost, stock}]}, or null when gone
//   delete_sales {ids}                   → {deleted: [id]}: the sales deleted, in one transaction
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/api/register_commands.h"
#include "core/sales/sale_deletion.h"
#include "core/sales/sale_products.h"
#include "core/sales/sale_reopening.h"
#include "core/sales/sale_validation.h"
#include "core/sales/sales_history.h"

namespace koralis {
namespace {

std::string argumentError(std::string_view what) { return "validate_sale: \"lines\" " + std::string(what); }

std::vector<CartLine> cartLines(const nlohmann::json& lines) {
    std::vector<CartLine> cart;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const std::string at = "element " + std::to_string(i);
        if (!line.is_object()) throw ArgumentError(argumentError(at + " must be an object"));
        const auto productId = line.find("productId");
        const auto quantity = line.find("quantity");
        const auto saleItemId = line.find("saleItemId");
        if (productId == line.end() || !productId->is_number_integer()) {
            throw ArgumentError(argumentError(at + ": productId must be an integer"));
        }
        if (quantity == line.end() || !quantity->is_number()) {
            throw ArgumentError(argumentError(at + ": quantity must be a number"));
        }
        CartLine cartLine{productId->get<std::int64_t>(), quantity->get<double>(), std::nullopt};
        if (saleItemId != line.end() && !saleItemId->is_null()) {
            if (!saleItemId->is_number_integer()) {
                throw ArgumentError(argumentError(at + ": saleItemId must be an integer"));
            }
            cartLine.saleItemId = saleItemId->get<std::int64_t>();
        }
        cart.push_back(cartLine);
    }
    return cart;
}

std::optional<std::int64_t> optionalId(const Args& args, std::string_view name) {
    return args.has(name) ? std::optional(args.integer(name)) : std::nullopt;
}

std::string optionalText(const Args& args, std::string_view name) { return args.has(name) ? args.text(name) : ""; }

SaleRequest saleRequest(const Args& args) {
    SaleRequest request;
    request.modifiedSaleId = optionalId(args, "saleId");
    request.lines = cartLines(args.raw("lines"));
    request.customerId = optionalId(args, "customerId");
    request.walkIn = {optionalText(args, "walkInName"), optionalText(args, "walkInPhone"),
                      optionalText(args, "walkInAddress")};
    request.paymentMethod = args.text("paymentMethod");
    request.paymentRef = optionalText(args, "paymentRef");
    request.isCredit = args.boolean("isCredit");
    if (const std::string day = optionalText(args, "dueDay"); !day.empty()) {
        request.dueDate = utcDayStart(day);
        if (!request.dueDate) throw ArgumentError("validate_sale: \"dueDay\" must be a day written YYYY-MM-DD");
    }
    return request;
}

}  // namespace

void registerSalesCommands(CommandTable& table, Application& app) {
    table.add("pos_products", withListWindow({{"search", ArgType::String, false}}), [&app](const Args& args) {
        return toJson(saleProductList(app.store(), args.text("search"), listWindow(args)));
    });

    table.add("pos_product_figures", {{"search", ArgType::String, false}}, [&app](const Args& args) {
        return toJson(saleProductFigures(app.store(), args.text("search")));
    }, CallPriority::YieldsToLaterCalls);

    table.add("sales_history", {{"search", ArgType::String, false}},
              [&app](const Args& args) { return toJson(salesHistory(app.store(), args.text("search"))); });

    table.add("sales_history_selection", {{"ids", ArgType::IdArray, false}, {"search", ArgType::String, false}},
              [&app](const Args& args) {
                  const auto ids = args.has("ids") ? std::optional(args.ids("ids")) : std::nullopt;
                  return nlohmann::json(salesHistorySelection(app.store(), args.text("search"), ids));
              });

    table.add("validate_sale",
              {{"lines", ArgType::Array},
               {"saleId", ArgType::Integer, false},
               {"customerId", ArgType::Integer, false},
               {"walkInName", ArgType::String, false},
               {"walkInPhone", ArgType::String, false},
               {"walkInAddress", ArgType::String, false},
               {"paymentMethod", ArgType::String},
               {"paymentRef", ArgType::String, false},
               {"isCredit", ArgType::Boolean},
               {"dueDay", ArgType::String, false}},
              [&app](const Args& args) {
                  return nlohmann::json{{"saleId", validateSale(app.store(), saleRequest(args), nowInstant())}};
              });

    table.add("sale_for_modification", {{"saleId", ArgType::Integer}}, [&app](const Args& args) -> nlohmann::json {
        const auto sale = reopenSale(app.store(), args.integer("saleId"));
        return sale ? toJson(*sale) : nlohmann::json(nullptr);
    });

    table.add("delete_sales", {{"ids", ArgType::IdArray}}, [&app](const Args& args) {
        return nlohmann::json{{"deleted", deleteSales(app.store(), args.ids("ids"), nowInstant())}};
    });
}

}  // namespace koralis
