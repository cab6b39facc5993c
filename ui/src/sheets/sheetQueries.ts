// The product sheets screen's reads, each beside the tables whose changes it follows.
import { invoke, type ListWindow, type WindowAnswer } from "../api";
import type { Characteristic, ProductSheet, SheetDraft } from "./types";

// The sheets the search finds, newest first, without their pictures.
export const productSheets = {
  read: (search: string, window: ListWindow) => invoke<WindowAnswer<ProductSheet>>("product_sheets", { search, ...window }),
  tables: ["productProfiles"],
} as const;

// One sheet whole, picture included.
export const sheetRecord = {
  read: (id: number) => invoke<ProductSheet | null>("get_record", { table: "productProfiles", id }),
  tables: ["productProfiles"],
} as const;

export const characteristicTemplate = (category: string) => invoke<Characteristic[]>("characteristic_template", { category });

export const sheetDraft = (productId: number) => invoke<SheetDraft>("product_sheet_draft", { productId });
