// The accounting screen's reads and writes, each beside the tables whose changes it follows. The
// ledger grows with every sale, so the journal is read a window at a time with its figures over
// every entry shown; ticking and deleting go through the core, which knows what is shown.
import { invoke, type ListWindow, type WindowAnswer } from "../api";
import type { ShownSelection } from "../components";

export type JournalPeriod = "daily" | "weekly" | "monthly" | "all";
export type LedgerType = "RECETTE" | "DEPENSE";

export interface LedgerEntry {
  id: number;
  date?: string;
  type: string;
  amount: number;
  category?: string;
  description?: string;
  shiftId: number;
  referenceId?: number;
  referenceType?: string;
}

export interface JournalAnswer extends WindowAnswer<LedgerEntry> {
  income: number;
  expense: number;
  net: number;
}

export interface JournalFilter {
  period: JournalPeriod;
  search: string;
}

const LEDGER = ["financialTransactions"] as const;

export const journal = {
  read: (filter: JournalFilter, window: ListWindow) => invoke<JournalAnswer>("ledger_journal", { ...filter, ...window }),
  tables: LEDGER,
} as const;

// Of the ticked entries, those the journal shows, in its order (all of them when `ids` is absent).
export function shownEntries(filter: JournalFilter): ShownSelection {
  return { read: (ids) => invoke<number[]>("ledger_selection", { ...filter, ids }), tables: LEDGER };
}

export function addLedgerEntry(entry: { type: LedgerType; amount: number; category: string; description: string }) {
  return invoke<LedgerEntry>("add_ledger_entry", entry);
}

// The core deletes only those of `ids` that the journal shows for `filter`.
export function deleteLedgerEntries(filter: JournalFilter, ids: readonly number[]) {
  return invoke<{ deleted: number }>("delete_ledger_entries", { ...filter, ids });
}
