// The point of sale's reads and writes, each read beside the tables whose changes it follows.
import { invoke, type ListWindow, type RowsFirstAnswer } from "../api";
import type { ShownSelection } from "../components";
import type { Shift } from "../money/types";
import type { SaleRequestArgs } from "./saleRequest";
import type { ReopenedSale, SaleProductFigures, SaleProductRow, SalesHistoryRow } from "./types";

// The grouped list of products in stock: the rows in view (headings and products) first, then how
// many rows the whole list has and each group's figures, as their own read.
export const saleProducts = {
  read: (search: string, window: ListWindow) => invoke<RowsFirstAnswer<SaleProductRow>>("pos_products", { search, ...window }),
  tables: ["products"],
} as const;

export const saleProductFigures = {
  read: (search: string) => invoke<SaleProductFigures>("pos_product_figures", { search }),
  tables: ["products"],
} as const;

// The first 80 sales the history search finds; the labels name customers.
export const salesHistory = {
  read: (search: string) => invoke<{ rows: SalesHistoryRow[] }>("sales_history", { search }),
  tables: ["sales", "contacts"],
} as const;

export const openCashSession = {
  read: () => invoke<Shift | null>("current_shift"),
  tables: ["shifts"],
} as const;

// Of the ticked sales, those the history search finds, in history order (shown or not); without
// ids, the rows the history shows.
export function salesFound(search: string): ShownSelection {
  return { read: (ids) => invoke<number[]>("sales_history_selection", { ids, search }), tables: ["sales", "contacts"] };
}

export function recordSale(args: SaleRequestArgs): Promise<{ saleId: number }> {
  return invoke<{ saleId: number }>("validate_sale", args);
}

export function saleForModification(saleId: number): Promise<ReopenedSale | null> {
  return invoke<ReopenedSale | null>("sale_for_modification", { saleId });
}

export function deleteSales(ids: readonly number[]): Promise<{ deleted: number[] }> {
  return invoke<{ deleted: number[] }>("delete_sales", { ids });
}
