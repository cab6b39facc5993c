#pragma once
// The two printed forms of a sale: the A4 invoice and the 80 mm thermal receipt.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/documents/document_file.h"
#include "core/sales/invoice_data.h"

namespace koralis {

class Store;

std::vector<std::uint8_t> renderA4Invoice(const InvoiceData& data);
std::vector<std::uint8_t> renderThermalInvoice(const InvoiceData& data);

// The receipt's height in mm: it grows with the lines and the credit note, never below 150.
double thermalReceiptHeight(std::size_t lineCount, bool onCredit);

// The invoice of a sale in `format` ("THERMAL" gives the receipt, anything else the A4 page),
// named "Facture_{numéro}_A4.pdf" or "Facture_{numéro}_Thermique.pdf". A sale that does not
// exist is a UserError.
DocumentFile invoiceDocument(Store& store, std::int64_t saleId, std::string_view format);

}  // namespace koralis
