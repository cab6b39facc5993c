// The document commands of the sales side.
//
//   invoice_document {saleId, format?} → {fileName, mimeType, bytes}
//       format "THERMAL" gives the 80 mm receipt, anything else (or none) the A4 invoice.
#include "core/api/application.h"
#include "core/api/register_commands.h"
#include "core/documents/invoices.h"

namespace koralis {

void registerDocumentCommands(CommandTable& table, Application& app) {
    table.add("invoice_document",
              {{"saleId", ArgType::Integer}, {"format", ArgType::String, false}},
              [&app](const Args& args) {
                  const std::string format = args.has("format") ? args.text("format") : "A4";
                  return documentJson(invoiceDocument(app.store(), args.integer("saleId"), format));
              });
}

}  // namespace koralis
