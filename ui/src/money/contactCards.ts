// What a contact card shows, and the filter bar's choices. (Which cards pass the filter bar is the
// core's contact list.)
import { formatAriary } from "../common/money";
import type { Contact } from "./types";

export type ContactFilter = "ALL" | "CLIENT" | "FOURNISSEUR";

export const CONTACT_FILTERS: readonly { value: ContactFilter; label: string }[] = [
  { value: "ALL", label: "Tous" },
  { value: "CLIENT", label: "Clients" },
  { value: "FOURNISSEUR", label: "Fournisseurs" },
];

export function contactTypeLabel(contact: Contact): string {
  return contact.type === "CLIENT" ? "Client" : "Fournisseur";
}

// The badge's letter: the name's first character as typed (a space for a name of spaces).
export function badgeLetter(name: string): string {
  return Array.from(name)[0] ?? "";
}

export type BalanceTone = "neutral" | "owed" | "credit";

export interface BalanceDisplay {
  amount: string;
  // "owed" is drawn red, "credit" green, "neutral" grey.
  tone: BalanceTone;
  tag?: "Dû" | "Trop-perçu" | "Facture";
}

// A positive balance means the contact owes the shop: bad news for a customer, while for a
// supplier it is the shop that is ahead, hence the reversed colours.
export function balanceDisplay(contact: Contact): BalanceDisplay {
  const balance = typeof contact.balance === "number" && Number.isFinite(contact.balance) ? contact.balance : 0;
  const amount = formatAriary(Math.abs(balance));
  if (balance === 0) return { amount, tone: "neutral" };
  if (contact.type === "CLIENT") {
    return balance > 0 ? { amount, tone: "owed", tag: "Dû" } : { amount, tone: "credit", tag: "Trop-perçu" };
  }
  return { amount, tone: balance > 0 ? "credit" : "owed", tag: "Facture" };
}
