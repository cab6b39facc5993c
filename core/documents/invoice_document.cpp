/*
 * Builds the invoice download for a sale: it loads the sale's invoice data, picks the thermal
 * receipt only for the exact format "THERMAL" and the A4 page otherwise, and names the file from
 * the invoice number and that choice.
 */
#include "core/api/errors.h"
#include "core/documents/invoices.h"
#include "core/store/store.h"

namespace koralis {

DocumentFile invoiceDocument(Store& store, std::int64_t saleId, std::string_view format) {
    const auto data = loadInvoiceData(store, saleId);
    if (!data) throw UserError("Vente introuvable pour la génération de facture.");
    const bool thermal = format == "THERMAL";
    DocumentFile file;
    file.fileName = "Facture_" + data->invoiceNumber + (thermal ? "_Thermique.pdf" : "_A4.pdf");
    file.bytes = thermal ? renderThermalInvoice(*data) : renderA4Invoice(*data);
    return file;
}

}  // namespace koralis
