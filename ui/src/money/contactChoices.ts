// The contacts that forms choose from: every contact (a debt), the customers (a sale), the
// suppliers (a purchase order). Every walk-in credit sale adds a customer, so the directory grows
// without bound and each choice searches it by name in the core, as the contacts screen does.
import { invoke, type WindowAnswer } from "../api";
import type { ChoiceSource } from "../components";
import type { Contact, ContactType } from "./types";

function contactsOfType(type: ContactType | undefined, whom: string): ChoiceSource<Contact> {
  return {
    read: (search, window) => invoke<WindowAnswer<Contact>>("contacts_list", { search, type, ...window }),
    tables: ["contacts"],
    searchPlaceholder: `Rechercher un ${whom} par nom...`,
    moreText: (count) => `${count} autre(s) ${whom}(s) : précisez la recherche ou faites défiler.`,
  };
}

export const everyContact = contactsOfType(undefined, "contact");
export const customerChoices = contactsOfType("CLIENT", "client");
export const supplierChoices = contactsOfType("FOURNISSEUR", "fournisseur");

// "Rakoto (Client)"; a contact deleted since its debt was recorded shows its name alone.
export function contactWithType(contact: Pick<Contact, "name"> & { type?: ContactType }): string {
  if (!contact.type) return contact.name;
  return `${contact.name} (${contact.type === "CLIENT" ? "Client" : "Fournisseur"})`;
}
