// The inventory screen's texts and how it writes a count's difference.

export const COUNT_DELETION_QUESTION = "Supprimer cette ligne d’inventaire manuel ?";
export const NO_COUNT_LINE = "Aucune ligne d'inventaire manuel.";
export const AUTOMATIC_PDF_FAILED = "Impossible de générer le PDF inventaire automatique.";
export const MANUAL_PDF_FAILED = "Impossible de générer le PDF inventaire manuel.";

export type DifferenceTone = "even" | "surplus" | "shortage";

// A surplus reads "+2"; a shortage keeps its own minus sign.
export function differenceText(difference: number): string {
  return difference > 0 ? `+${difference}` : String(difference);
}

// Even counts show green, a surplus blue, a shortage red.
export function differenceTone(difference: number): DifferenceTone {
  if (difference > 0) return "surplus";
  return difference < 0 ? "shortage" : "even";
}
