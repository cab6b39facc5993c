// The dashboard's French texts and small display rules.

export const REPRINT_FAILED = "Impossible de rééditer cette facture PDF.";
export const LOW_STOCK_PRINT_FAILED = "Impossible de générer le PDF des stocks bas.";
export const NO_LOW_STOCK = "Aucun stock bas à imprimer.";

// The journal's reference: "FAC-" and the sale's id on five digits (the invoice itself has six).
export function saleReference(id: number): string {
  return `FAC-${String(id).padStart(5, "0")}`;
}
