// The debts screen's and the banner's texts, word for word.
import { formatAriary } from "../common";
import type { CreditStatus, SettlementScope } from "./debtTypes";

export const NEW_DEBT_CONFIRMATION = "Enregistrer cette nouvelle dette ?";
export const EDIT_DEBT_CONFIRMATION = "Confirmer la mise à jour ?";
export const DELETE_DEBT_CONFIRMATION = "Voulez-vous vraiment supprimer cette dette ? Cela n'affectera pas le solde du contact.";
export const NO_TICKED_DEBT = "Veuillez cocher au moins une dette à supprimer.";
export const DEADLINE_NOTICE =
  "QUAND CE DELAI EST PASSE, VOUS SEREZ AVERTI DE L'EXISTENCE DE CETTE DETTE PAR UN MESSAGE PERMANENT SE TROUVANT EN HAUT DE L'ECRAN, ET CE JUSQU'A REGLEMENT TOTAL DE LA DETTE.";
export const BANNER_NOTICE = "Ce message disparaîtra uniquement après règlement total de toutes les dettes de ce client";
export const SETTLE_BUTTON = "Régler / Paiement partiel";
// Shown for a store error the user cannot act on; the form or dialog stays open.
export const DEBT_SAVE_FAILED = "L'enregistrement de la dette a échoué.";
export const DEBT_DELETE_FAILED = "La suppression de la dette a échoué.";
export const SETTLEMENT_FAILED = "Le règlement n'a pas pu être enregistré.";

export function debtsDeletionConfirmation(count: number): string {
  return `Supprimer ${count} dette(s) sélectionnée(s) ? Cela n'affectera pas le solde des contacts.`;
}

// "1 dette", "2 dettes".
export function debtCountLabel(count: number): string {
  return `${count} ${count > 1 ? "dettes" : "dette"}`;
}

export function statusBadge(status: CreditStatus | string): { label: string; className: string } {
  if (status === "PAID") return { label: "Réglé", className: "bg-green-100 text-green-800" };
  if (status === "PARTIAL") return { label: "Partiel", className: "bg-amber-100 text-amber-800" };
  return { label: "En attente", className: "bg-red-100 text-red-700" };
}

// A description between quotation marks, or the screen's stand-in when it is empty.
export function quoted(description: string, empty: string): string {
  return `"${description || empty}"`;
}

// The texts in which the two settlement dialogs differ.
export interface SettlementTexts {
  totalLine: (total: number, unpaidCount: number) => string;
  boxHeading: string;
  amountLabel: string;
  amountPlaceholder: (total: number) => string;
  fullHint: string;
  confirm: (full: boolean) => string;
}

const NBSP = "\u00a0";

export const SETTLEMENT_TEXTS: Record<SettlementScope, SettlementTexts> = {
  ALL: {
    totalLine: (total, unpaidCount) => `Total général dû :${NBSP}${formatAriary(total)}${NBSP}·${NBSP}${debtCountLabel(unpaidCount)} en cours`,
    boxHeading: "Dettes incluses dans ce règlement",
    amountLabel: "Montant versé maintenant (Ar)",
    amountPlaceholder: (total) => String(total),
    fullHint: "Règlement total — toutes les dettes de ce client seront soldées",
    confirm: (full) => (full ? "✓ Solder totalement" : "Enregistrer paiement partiel"),
  },
  OVERDUE: {
    totalLine: (total) => `Total restant dû : ${formatAriary(total)}`,
    boxHeading: "Détail des dettes en cours",
    amountLabel: "Montant payé maintenant (Ar)",
    amountPlaceholder: () => "Montant versé",
    fullHint: "✓ Règlement total — la dette sera entièrement soldée",
    confirm: (full) => (full ? "Solder totalement" : "Enregistrer paiement partiel"),
  },
};
