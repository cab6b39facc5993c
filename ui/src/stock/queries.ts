// The stock screen's reads, each beside the tables whose changes it follows.
import { invoke, type ListWindow, type WindowAnswer } from "../api";
import type { ChoiceSource, ShownSelection } from "../components";
import type { ProposedLine } from "./purchaseOrder";
import type { EntryHistory, EntryHistoryFigures, Product, StockTotals } from "./types";

export const productList = {
  read: (search: string, window: ListWindow) => invoke<WindowAnswer<Product>>("stock_products", { search, ...window }),
  tables: ["products"],
} as const;

// A shop holds one product per serial-numbered phone: forms choose one through the stock list's
// own search.
export const productChoices: ChoiceSource<Product> = {
  ...productList,
  searchPlaceholder: "Rechercher un produit du stock...",
  moreText: (count) => `${count} autre(s) produit(s) : précisez la recherche ou faites défiler.`,
};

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

// The history's count and totals go over every match, which takes longer than its first lines:
// they are their own answer.
export const entryHistoryFigures = {
  read: (search: string) => invoke<EntryHistoryFigures>("stock_entry_figures", { search }),
  tables: ["products", "stockMovements"],
} as const;

// Of the ticked lines, those the history search finds, in history order (shown or beyond the 120);
// without ids, the lines shown.
export function entryLinesFound(search: string, shownIds: readonly number[]): ShownSelection {
  return {
    read: (ids) => invoke<number[]>("stock_entry_selection", { ids: ids ?? shownIds, search }),
    tables: ["products", "stockMovements"],
  };
}

// "Remplir par stock bas": the lines for the low-stock products the product search finds, all of
// them (not only the rows in view), worked out by the core.
export function lowStockOrderLines(search: string): Promise<ProposedLine[]> {
  return invoke<ProposedLine[]>("purchase_order_low_stock", { search });
}
