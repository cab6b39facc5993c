// The accounting screen's reads and writes, each beside the tables whose changes it follows. The
// ledger grows with every sale, so the journal is read a window at a time, and its figures over
// every entry shown are their own read; ticking and deleting go through the core, which knows
// what is shown.
import { invoke, type ListWindow, type RowsFirstAnswer, type WindowedList } from "../api";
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

export interface JournalFigures {
  matchCount: number;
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
  read: (filter: JournalFilter, window: ListWindow) => invoke<RowsFirstAnswer<LedgerEntry>>("ledger_journal", { ...filter, ...window }),
  tables: LEDGER,
} as const;

export const journalFigures = {
  read: (filter: JournalFilter) => invoke<JournalFigures>("ledger_journal_figures", filter),
  tables: LEDGER,
} as const;

export type JournalList = WindowedList<LedgerEntry, RowsFirstAnswer<LedgerEntry>, JournalFigures>;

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
