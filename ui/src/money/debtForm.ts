// The debt form's draft and how it becomes the core's arguments. The deadline stays a local day
// and a local clock time: the core reads them together and refuses a day without its time.
import type { CreditType, DebtLine } from "./debtTypes";
import type { Contact } from "./types";

// The contact a debt goes to, as its choice names it (a deleted one has no type).
export type DebtContact = Pick<Contact, "id" | "name"> & Partial<Pick<Contact, "type">>;

export interface DebtDraft {
  contact: DebtContact | undefined;
  type: CreditType;
  amount: string;
  description: string;
  dueDay: string;
  dueTime: string;
}

export const DEFAULT_DUE_TIME = "08:00";

// Empty fields; the debt type keeps its last choice.
export function emptyDebtDraft(type: CreditType = "CREDIT_CLIENT"): DebtDraft {
  return { contact: undefined, type, amount: "", description: "", dueDay: "", dueTime: DEFAULT_DUE_TIME };
}

const pad = (n: number) => String(n).padStart(2, "0");

// The form filled from a debt: its current amount, and its deadline as the local day and time.
export function draftOf(debt: DebtLine): DebtDraft {
  const due = debt.dueDate ? new Date(debt.dueDate) : null;
  const valid = due !== null && !Number.isNaN(due.getTime());
  return {
    contact: { id: debt.contactId, name: debt.contactName, type: debt.contactType },
    type: debt.type,
    amount: String(debt.amount),
    description: debt.description,
    dueDay: valid ? `${due.getFullYear()}-${pad(due.getMonth() + 1)}-${pad(due.getDate())}` : "",
    dueTime: valid ? `${pad(due.getHours())}:${pad(due.getMinutes())}` : DEFAULT_DUE_TIME,
  };
}

// A decimal number as a number field gives it; null when it cannot be read.
export function readAmount(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return null;
  const value = Number(trimmed);
  return Number.isFinite(value) ? value : null;
}

export function debtArgs(draft: DebtDraft): Record<string, unknown> {
  return {
    contactId: draft.contact?.id,
    type: draft.type,
    amount: readAmount(draft.amount),
    description: draft.description,
    dueDay: draft.dueDay || undefined,
    dueTime: draft.dueDay ? draft.dueTime : undefined,
  };
}
