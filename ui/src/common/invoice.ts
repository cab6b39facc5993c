// Sale identifiers are invoice numbers: FAC-000123, longer identifiers written whole.
export function invoiceNumber(saleId: number): string {
  return `FAC-${String(saleId).padStart(6, "0")}`;
}
