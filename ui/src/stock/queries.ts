// The stock screen's reads, each beside the tables whose changes it follows.
import { invoke, type ListWindow, type WindowAnswer } from "../api";
import type { EntryHistory, Product, StockTotals } from "./types";

export const productList = {
  read: (search: string, window: ListWindow) => invoke<WindowAnswer<Product>>("stock_products", { search, ...window }),
  tables: ["products"],
} as const;

export const stockTotals = {
  read: () => invoke<StockTotals>("stock_totals"),
  tables: ["products"],
} as const;

// The free unit names in use, for the unit selectors.
export const freeUnitNames = {
  read: () => invoke<string[]>("custom_unit_names"),
  tables: ["products"],
} as const;

export const entryHistory = {
  read: (search: string) => invoke<EntryHistory>("stock_entry_history", { search }),
  tables: ["products", "stockMovements"],
} as const;

// Of the ticked lines, those the history search finds, in history order (shown or beyond the 120).
export function tickedLinesFound(ids: readonly number[], search: string): Promise<number[]> {
  return invoke<number[]>("stock_entry_selection", { ids, search });
}
