// The stock screen's commands: one per user action, each in one transaction.
//
//   enter_product {entryDay, name, quantity, category?, brand?, model?, serialNumber?,
//                  warrantyMonths?, buyPrice?, sellPrice?, unit, otherUnit?}
//       → {productId, movementId, replenished, message?, product}
//   update_product {id, entryDay, name, quantity, checkOnly?, ...the same product fields}
//       → {product, movementIds}; the quantity is added to the stock stored at the moment of
//         saving; with checkOnly, the checks alone and nothing written
//   delete_product {id}                    → {deleted}
//   delete_stock_entries {ids}             → {deleted, recomputedProducts}
//   stock_products {search?, offset?, limit?}
//                                          → {rows: [product], matchCount}: the rows in view
//   stock_totals {}                        → {buy, sell, margin}: the stock's value over all
//                                              products
//   stock_entry_history {search?}          → {lines: [{movement, product}]}: the first 120
//                                              matching lines, a keystroke's answer
//   stock_entry_figures {search?}          → {matchCount, productCount, totalAmount} over every
//                                              matching line; gives way to a later call
//   stock_entry_selection {ids, search?}   → the ids among them that the history search finds,
//                                              in history order
//   custom_unit_names {}                   → the free unit names in use, in store order
//   purchase_order_low_stock {search?}     → [{productId, name, category, brand?, model?,
//                                              currentStock, quantity, unitPrice}]: the purchase
//                                              order's lines for the low-stock products the
//                                              product search finds
//
// Number fields are taken as the form holds them (text or number): an empty field and a text
// that is not a number are different cases for the checks.
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/api/register_commands.h"
#include "core/stock/entry_history.h"
#include "core/stock/form_fields.h"
#include "core/stock/low_stock_order.h"
#include "core/stock/product_edit.h"
#include "core/stock/product_entry.h"
#include "core/stock/product_list.h"
#include "core/stock/stock_deletions.h"
#include "core/stock/unit_names.h"

namespace koralis {
namespace {

std::vector<ArgSpec> withProductFields(std::vector<ArgSpec> specs) {
    for (auto& arg : productFormArgSpecs()) specs.push_back(std::move(arg));
    return specs;
}

nlohmann::json productJson(Store& store, std::int64_t id) {
    auto product = store.get("products", id);
    return product ? *product : nlohmann::json(nullptr);
}

}  // namespace

void registerStockCommands(CommandTable& table, Application& app) {
    table.add("enter_product",
              withProductFields({{"entryDay", ArgType::String},
                                 {"name", ArgType::String},
                                 {"quantity", ArgType::Any}}),
              [&app](const Args& args) {
                  ProductEntryForm form;
                  form.entryDay = args.text("entryDay");
                  form.name = args.text("name");
                  form.quantity = readNumberField(args.raw("quantity"));
                  form.fields = readProductFormFields(args);
                  const auto result = enterProduct(app.store(), form);
                  nlohmann::json out{{"productId", result.productId},
                                     {"movementId", result.movementId},
                                     {"replenished", result.replenished},
                                     {"product", productJson(app.store(), result.productId)}};
                  if (result.message) out["message"] = *result.message;
                  return out;
              });

    table.add("update_product",
              withProductFields({{"id", ArgType::Integer},
                                 {"entryDay", ArgType::String},
                                 {"name", ArgType::String},
                                 {"quantity", ArgType::Any},
                                 {"checkOnly", ArgType::Boolean, false}}),
              [&app](const Args& args) {
                  ProductEditForm form;
                  form.checkOnly = args.boolean("checkOnly");
                  form.productId = args.integer("id");
                  form.entryDay = args.text("entryDay");
                  form.name = args.text("name");
                  form.quantity = readNumberField(args.raw("quantity"));
                  form.fields = readProductFormFields(args);
                  const auto result = updateProduct(app.store(), form);
                  return nlohmann::json{{"product", productJson(app.store(), form.productId)},
                                        {"movementIds", result.movementIds}};
              });

    table.add("delete_product", {{"id", ArgType::Integer}}, [&app](const Args& args) {
        return nlohmann::json{{"deleted", deleteProduct(app.store(), args.integer("id"))}};
    });

    table.add("delete_stock_entries", {{"ids", ArgType::IdArray}}, [&app](const Args& args) {
        const auto result = deleteStockEntries(app.store(), args.ids("ids"));
        return nlohmann::json{{"deleted", result.deleted},
                              {"recomputedProducts", result.recomputedProducts}};
    });

    table.add("stock_products", withListWindow({{"search", ArgType::String, false}}), [&app](const Args& args) {
        return toJson(productList(app.store(), args.text("search"), listWindow(args)));
    });

    table.add("stock_totals", {}, [&app](const Args&) { return toJson(stockValueTotals(app.store())); });

    table.add("stock_entry_history", {{"search", ArgType::String, false}},
              [&app](const Args& args) { return toJson(entryHistory(app.store(), args.text("search"))); });

    table.add("stock_entry_figures", {{"search", ArgType::String, false}},
              [&app](const Args& args) { return toJson(entryHistoryFigures(app.store(), args.text("search"))); },
              CallPriority::YieldsToLaterCalls);

    table.add("stock_entry_selection", {{"ids", ArgType::IdArray}, {"search", ArgType::String, false}},
              [&app](const Args& args) {
                  return nlohmann::json(entryHistorySelection(app.store(), args.text("search"), args.ids("ids")));
              });

    table.add("custom_unit_names", {}, [&app](const Args&) { return nlohmann::json(customUnitNames(app.store())); });

    table.add("purchase_order_low_stock", {{"search", ArgType::String, false}}, [&app](const Args& args) {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& line : lowStockOrderLines(app.store(), args.text("search"))) lines.push_back(toJson(line));
        return lines;
    });
}

}  // namespace koralis
