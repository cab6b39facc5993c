// The product sheets screen's commands.
//
//   product_sheets {search?, offset?, limit?}
//       → {rows: [sheet without imageDataUrl, hasImage?], matchCount}: the rows in view, newest
//         first; a row's picture is read with get_record when the row is shown
//   save_product_sheet {id?, productName, category?, brand?, model?, priceText?, targetUse?,
//                       imageDataUrl?, characteristics: [{label, value}], notes?}
//       → the sheet as stored (id given: that sheet replaced whole)
//   delete_product_sheet {id}               → {deleted}
//   characteristic_template {category}      → [{label, value: ""}]: the rows a category offers
//   product_sheet_draft {productId}         → {productName, category, brand, model, priceText,
//                                              characteristics}: the form filled from a product
//
// The sheet's documents are product_sheet_document and advertising_picture_document
// (core/documents/document_commands.cpp).
#include "core/api/application.h"
#include "core/api/list_args.h"
#include "core/api/member_args.h"
#include "core/api/register_commands.h"
#include "core/sheets/product_import.h"
#include "core/sheets/sheet_list.h"
#include "core/sheets/sheet_saving.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

constexpr const char* SAVE_SHEET = "save_product_sheet";

std::vector<Characteristic> characteristicRows(const nlohmann::json& rows) {
    const MemberArgs members(SAVE_SHEET);
    std::vector<Characteristic> read;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "characteristics[" + std::to_string(i) + "]";
        const auto& row = members.object(rows[i], where);
        read.push_back({members.text(row, where, "label"), members.text(row, where, "value")});
    }
    return read;
}

SheetForm sheetForm(const Args& args) {
    SheetForm form;
    if (args.has("id")) form.id = args.integer("id");
    form.productName = args.text("productName");
    form.category = args.text("category");
    form.brand = args.text("brand");
    form.model = args.text("model");
    form.priceText = args.text("priceText");
    form.targetUse = args.text("targetUse");
    form.imageDataUrl = args.text("imageDataUrl");
    form.characteristics = characteristicRows(args.raw("characteristics"));
    form.notes = args.text("notes");
    return form;
}

}  // namespace

void registerSheetCommands(CommandTable& table, Application& app) {
    table.add("product_sheets", withListWindow({{"search", ArgType::String, false}}), [&app](const Args& args) {
        return toJson(productSheetList(app.store(), args.text("search"), listWindow(args)));
    });

    table.add(SAVE_SHEET,
              {{"id", ArgType::Integer, false},
               {"productName", ArgType::String},
               {"category", ArgType::String, false},
               {"brand", ArgType::String, false},
               {"model", ArgType::String, false},
               {"priceText", ArgType::String, false},
               {"targetUse", ArgType::String, false},
               {"imageDataUrl", ArgType::String, false},
               {"characteristics", ArgType::Array},
               {"notes", ArgType::String, false}},
              [&app](const Args& args) { return toJson(saveProductSheet(app.store(), sheetForm(args))); });

    table.add("delete_product_sheet", {{"id", ArgType::Integer}}, [&app](const Args& args) {
        return nlohmann::json{{"deleted", deleteProductSheet(app.store(), args.integer("id"))}};
    });

    table.add("characteristic_template", {{"category", ArgType::String}},
              [](const Args& args) { return toJson(characteristicTemplate(args.text("category"))); });

    table.add("product_sheet_draft", {{"productId", ArgType::Integer}}, [&app](const Args& args) {
        return toJson(sheetDraftFromProduct(app.store(), args.integer("productId")));
    });
}

}  // namespace koralis
