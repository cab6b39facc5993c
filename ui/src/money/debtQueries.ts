// The debts screen's and the banner's reads, each beside the tables whose changes it follows.
import { invoke, type ListWindow, type WindowAnswer } from "../api";
import type { ShownSelection } from "../components";
import type { DebtFilter, DebtGroup, DebtLine, OverdueLine } from "./debtTypes";

const DEBT_TABLES = ["credits", "contacts"] as const;

export const debtList = {
  read: (filter: DebtFilter, window: ListWindow) =>
    invoke<WindowAnswer<DebtLine>>("debts_list", { type: filter === "ALL" ? undefined : filter, ...window }),
  tables: DEBT_TABLES,
};

export const debtGroups = {
  read: (window: ListWindow) => invoke<WindowAnswer<DebtGroup>>("debt_groups", { ...window }),
  tables: DEBT_TABLES,
};

// Re-read on every change of debts or contacts and on every minute tick.
export const overdueLines = {
  read: () => invoke<OverdueLine[]>("overdue_debt_lines"),
  tables: DEBT_TABLES,
};

export function overdueGroup(contactId: number): Promise<DebtGroup | null> {
  return invoke<DebtGroup | null>("overdue_debt_group", { contactId });
}

// Of the ticked debts, those the filter shows (in view or not); without ids, every debt it shows.
export function debtsShown(filter: DebtFilter): ShownSelection {
  return {
    read: (ids) => invoke<number[]>("debts_selection", { ids, type: filter === "ALL" ? undefined : filter }),
    tables: DEBT_TABLES,
  };
}
