// The accounting screen's French texts.
import { formatAriary } from "../common";
import type { JournalPeriod, LedgerType } from "./ledgerQueries";

export const PERIODS: readonly { value: JournalPeriod; label: string }[] = [
  { value: "daily", label: "Jour" },
  { value: "weekly", label: "Semaine" },
  { value: "monthly", label: "Mois" },
  { value: "all", label: "Tout" },
];

export const ENTRY_TYPES: readonly { value: LedgerType; label: string }[] = [
  { value: "DEPENSE", label: "Dépense / Frais" },
  { value: "RECETTE", label: "Apport / Recette Exceptionnelle" },
];

export const INVALID_AMOUNT = "Veuillez saisir un montant valide.";
export const MISSING_CATEGORY = "Veuillez saisir une catégorie.";
export const CONFIRM_ENTRY = "Souhaitez-vous enregistrer cette opération financière ?";
export const CONFIRM_OUTSIDE_SESSION = "Aucune recette n'est ouverte. Enregistrer quand même cette opération hors recette ?";
export const NO_TICKED_ENTRY = "Veuillez cocher au moins une opération à supprimer.";
export const NOTHING_TO_PRINT = "Aucune opération à imprimer selon les critères actuellement affichés.";
export const PRINT_FAILED = "Impossible de générer le PDF du journal comptable.";
export const EMPTY_JOURNAL = "Aucune transaction financière trouvée pour cette période ou cette recherche.";

export function deletionConfirmation(count: number): string {
  return `Supprimer ${count} opération(s) du journal comptable ?`;
}

// "+" and the amount for money in, "-" and the amount for anything else.
export function signedAmount(entry: { type: string; amount: unknown }): string {
  return `${entry.type === "RECETTE" ? "+" : "-"}${formatAriary(entry.amount)}`;
}
