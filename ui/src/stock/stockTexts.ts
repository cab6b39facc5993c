// The stock screen's questions and messages, word for word.

export const ENTRY_CONFIRMATION = "Confirmer l'enregistrement de ce nouveau produit ?";

export const NO_TICKED_LINE = "Veuillez cocher au moins une ligne d’historique à supprimer.";

// "Stock réel : 10 → 7 (-3)", or "stock inchangé".
export function stockChangeSummary(before: number, after: number): string {
  if (after === before) return "stock inchangé";
  const change = after - before;
  return `Stock réel : ${before} → ${after} (${change > 0 ? "+" : ""}${change})`;
}

// Quotes the name stored before the edit, even when the name field was changed.
export function editConfirmation(storedName: string, before: number, after: number): string {
  return `Confirmer la modification du produit "${storedName}" ?\n\n${stockChangeSummary(before, after)}`;
}

export function productDeletionConfirmation(name: string, currentStock: number): string {
  return [
    "SUPPRESSION DÉFINITIVE DU PRODUIT",
    "",
    `Produit : ${name}`,
    `Stock actuel : ${currentStock}`,
    "",
    "Ce produit sera supprimé de la liste Produits et de la gestion stock en une seule fois. L'historique des ventes déjà enregistrées ne sera pas supprimé.",
    "",
    "Confirmer la suppression volontaire ?",
  ].join("\n");
}

export function lineDeletionConfirmation(productName: string): string {
  return `Supprimer cette ligne d'historique d'entrée pour "${productName}" ? Le stock du produit sera recalculé automatiquement.`;
}

export function linesDeletionConfirmation(count: number): string {
  return `Supprimer ${count} ligne(s) d'historique d'entrée sélectionnée(s) ? Les stocks concernés seront recalculés automatiquement.`;
}

// "1 PRODUIT", "3 PRODUITS".
export function productCountLabel(count: number): string {
  return `${count} PRODUIT${count > 1 ? "S" : ""}`;
}
