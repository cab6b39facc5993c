// The manual entry form: its fields as typed and the two checks made before any question.
import { INVALID_AMOUNT, MISSING_CATEGORY } from "./accountingTexts";
import type { LedgerType } from "./ledgerQueries";

export interface EntryFields {
  type: LedgerType;
  amount: string;
  category: string;
  description: string;
}

export const EMPTY_ENTRY: EntryFields = { type: "DEPENSE", amount: "", category: "", description: "" };

export type EntryCheck =
  | { ok: true; entry: { type: LedgerType; amount: number; category: string; description: string } }
  | { ok: false; message: string };

export function checkEntry(fields: EntryFields): EntryCheck {
  const amount = Number(fields.amount.trim() === "" ? Number.NaN : fields.amount);
  if (!Number.isFinite(amount) || amount <= 0) return { ok: false, message: INVALID_AMOUNT };
  const category = fields.category.trim();
  if (!category) return { ok: false, message: MISSING_CATEGORY };
  return { ok: true, entry: { type: fields.type, amount, category, description: fields.description.trim() } };
}

// After a saved entry: the texts are emptied, the type keeps its last choice.
export function afterSaving(fields: EntryFields): EntryFields {
  return { ...EMPTY_ENTRY, type: fields.type };
}
