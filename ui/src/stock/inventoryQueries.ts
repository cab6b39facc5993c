// The inventory screen's reads, each beside the tables whose changes it follows.
import { invoke, type ListWindow, type WindowAnswer } from "../api";
import type { InventoryAnswer, ManualCount } from "./types";

export const inventoryProducts = {
  read: (search: string, window: ListWindow) => invoke<InventoryAnswer>("inventory_products", { search, ...window }),
  tables: ["products"],
} as const;

export const manualCounts = {
  read: (search: string, window: ListWindow) => invoke<WindowAnswer<ManualCount>>("manual_counts", { search, ...window }),
  tables: ["manualInventories"],
} as const;
