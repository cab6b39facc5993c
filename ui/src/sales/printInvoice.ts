// Printing a sale: the core composes the invoice from the store ("invoice_document") and the
// document helper saves it — through the host's save dialog in the window, as a download in a
// browser. Fails with "Vente introuvable pour la génération de facture." for a sale that does not
// exist, or with the save's failure; callers show their own message.
import { saveDocument } from "../api";
import type { CommandResult } from "../api";
import { invoiceFormatOf, readDefaultInvoiceFormat, type InvoiceFormat } from "./invoiceFormat";

export function invoiceDocumentArgs(
  saleId: number,
  format: InvoiceFormat | string | undefined,
  readDefault: () => InvoiceFormat = readDefaultInvoiceFormat,
): { saleId: number; format: InvoiceFormat } {
  return { saleId, format: format === undefined ? readDefault() : invoiceFormatOf(format) };
}

export function printInvoice(saleId: number, format?: InvoiceFormat | string): Promise<CommandResult> {
  return saveDocument("invoice_document", invoiceDocumentArgs(saleId, format));
}
