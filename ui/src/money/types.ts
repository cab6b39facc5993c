// Contacts and cash sessions as the core sends them: the domain's field names, date-times as ISO
// texts, absent fields absent.
export type ContactType = "CLIENT" | "FOURNISSEUR";

export interface Contact {
  id: number;
  name: string;
  type: ContactType;
  phone?: string;
  address?: string;
  balance?: number;
}

export interface Shift {
  id: number;
  openDate: string;
  openBalance: number;
  status: "OUVERT" | "FERME";
  closeDate?: string;
  closeBalance?: number;
}
