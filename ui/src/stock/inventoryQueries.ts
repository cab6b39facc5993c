// The inventory screen's reads, each beside the tables whose changes it follows.
import { invoke, type ListWindow, type RowsFirstAnswer, type WindowAnswer } from "../api";
import type { InventoryFigures, ManualCount, Product } from "./types";

// The automatic inventory's rows in view come first; the count and totals over every match are
// their own read.
export const inventoryProducts = {
  read: (search: string, window: ListWindow) => invoke<RowsFirstAnswer<Product>>("inventory_products", { search, ...window }),
  tables: ["products"],
} as const;

export const inventoryFigures = {
  read: (search: string) => invoke<InventoryFigures>("inventory_figures", { search }),
  tables: ["products"],
} as const;

export const manualCounts = {
  read: (search: string, window: ListWindow) => invoke<WindowAnswer<ManualCount>>("manual_counts", { search, ...window }),
  tables: ["manualInventories"],
} as const;
