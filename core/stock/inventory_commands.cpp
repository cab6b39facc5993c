// The inventory screen's commands.
//
//   inventory_products {search?, offset?, limit?}
//       → {rows: [product], more}: the automatic inventory's rows in view, by category then name,
//         and whether matches follow them
//   inventory_figures {search?}
//       → {matchCount, totals: {quantity, buyValue, sellValue}} over every match; gives way to a
//         later call (core/api/command_table.h)
//   manual_counts {search?, offset?, limit?}
//       → {rows: [manual count], matchCount}: the log's rows in view, newest first
//   add_manual_count {day?, productName, category?, theoreticalQty?, physicalQty, comment?}
//       → the count as stored; the quantities as the form holds them (text or number)
//   delete_manual_count {id}               → {deleted}
//
// The reports of both modes are inventory_document's (core/documents/document_commands.cpp).
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/api/register_commands.h"
#include "core/stock/inventory.h"
#include "core/stock/manual_counts.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

ManualCountForm manualCountForm(const Args& args) {
    ManualCountForm form;
    form.day = args.text("day");
    form.productName = args.text("productName");
    form.category = args.text("category");
    form.theoreticalQty = readNumberField(args.raw("theoreticalQty"));
    form.physicalQty = readNumberField(args.raw("physicalQty"));
    form.comment = args.text("comment");
    return form;
}

}  // namespace

void registerInventoryCommands(CommandTable& table, Application& app) {
    table.add("inventory_products", withListWindow({{"search", ArgType::String, false}}), [&app](const Args& args) {
        return toJson(inventoryList(app.store(), args.text("search"), listWindow(args)));
    });

    table.add("inventory_figures", {{"search", ArgType::String, false}}, [&app](const Args& args) {
        return toJson(inventoryFigures(app.store(), args.text("search")));
    }, CallPriority::YieldsToLaterCalls);

    table.add("manual_counts", withListWindow({{"search", ArgType::String, false}}), [&app](const Args& args) {
        return toJson(manualCountList(app.store(), args.text("search"), listWindow(args)));
    });

    table.add("add_manual_count",
              {{"day", ArgType::String, false},
               {"productName", ArgType::String},
               {"category", ArgType::String, false},
               {"theoreticalQty", ArgType::Any, false},
               {"physicalQty", ArgType::Any},
               {"comment", ArgType::String, false}},
              [&app](const Args& args) { return toJson(addManualCount(app.store(), manualCountForm(args))); });

    table.add("delete_manual_count", {{"id", ArgType::Integer}}, [&app](const Args& args) {
        return nlohmann::json{{"deleted", deleteManualCount(app.store(), args.integer("id"))}};
    });
}

}  // namespace koralis
