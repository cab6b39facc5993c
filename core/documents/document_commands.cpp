// The document commands. Each composes one file and answers {fileName, mimeType, bytes}; the
// host's save_document and the browser's /api/document run them by name.
//
//   invoice_document {saleId, format?}
//       format "THERMAL" gives the 80 mm receipt, anything else (or none) the A4 invoice.
//   inventory_document {mode: "AUTOMATIC" | "MANUAL", search?}
//       the products or the manual counts the inventory screen shows for `search`.
//   purchase_order_document {supplier: {name, phone?, address?},
//                            lines: [{name, category, brand?, model?, currentStock, quantity,
//                                     unitPrice}]}
//       the order as the stock screen's panel holds it; nothing is read from the store.
//   product_sheet_document {id}             the A4 sheet of a stored product sheet
//   advertising_picture_document {id}       its 1080 × 1350 JPEG (mimeType "image/jpeg")
#include "core/api/application.h"
#include "core/api/member_args.h"
#include "core/api/register_commands.h"
#include "core/documents/inventory_reports.h"
#include "core/documents/invoices.h"
#include "core/documents/product_sheets.h"
#include "core/documents/purchase_order.h"

namespace koralis {
namespace {

using nlohmann::json;

constexpr const char* PURCHASE_ORDER = "purchase_order_document";

PurchaseOrder purchaseOrderFrom(const Args& args) {
    const MemberArgs members(PURCHASE_ORDER);
    PurchaseOrder order;
    const json& supplier = args.raw("supplier");
    order.supplier.name = members.text(supplier, "supplier", "name");
    order.supplier.phone = members.optionalText(supplier, "supplier", "phone");
    order.supplier.address = members.optionalText(supplier, "supplier", "address");
    const json& lines = args.raw("lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "lines[" + std::to_string(i) + "]";
        const json& item = members.object(lines[i], where);
        PurchaseOrderLine line;
        line.name = members.text(item, where, "name");
        line.category = members.text(item, where, "category");
        line.brand = members.optionalText(item, where, "brand");
        line.model = members.optionalText(item, where, "model");
        line.currentStock = members.number(item, where, "currentStock");
        line.quantity = members.number(item, where, "quantity");
        line.unitPrice = members.number(item, where, "unitPrice");
        order.lines.push_back(std::move(line));
    }
    return order;
}

InventoryMode inventoryModeFrom(const Args& args) {
    const std::string mode = args.text("mode");
    if (mode == "AUTOMATIC") return InventoryMode::Automatic;
    if (mode == "MANUAL") return InventoryMode::Manual;
    throw ArgumentError("inventory_document: argument \"mode\" must be \"AUTOMATIC\" or \"MANUAL\"");
}

}  // namespace

void registerDocumentCommands(CommandTable& table, Application& app) {
    table.add("invoice_document",
              {{"saleId", ArgType::Integer}, {"format", ArgType::String, false}},
              [&app](const Args& args) {
                  const std::string format = args.has("format") ? args.text("format") : "A4";
                  return documentJson(invoiceDocument(app.store(), args.integer("saleId"), format));
              });
    table.add("inventory_document",
              {{"mode", ArgType::String}, {"search", ArgType::String, false}},
              [&app](const Args& args) {
                  return documentJson(
                      inventoryDocument(app.store(), inventoryModeFrom(args), args.text("search")));
              });
    table.add(PURCHASE_ORDER, {{"supplier", ArgType::Object}, {"lines", ArgType::Array}},
              [](const Args& args) {
                  return documentJson(purchaseOrderDocument(purchaseOrderFrom(args)));
              });
    table.add("product_sheet_document", {{"id", ArgType::Integer}}, [&app](const Args& args) {
        return documentJson(productSheetDocument(app.store(), args.integer("id")));
    });
    table.add("advertising_picture_document", {{"id", ArgType::Integer}},
              [&app](const Args& args) {
                  return documentJson(advertisingPictureDocument(app.store(), args.integer("id")));
              });
}

}  // namespace koralis
