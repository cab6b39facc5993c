// The sheet form's fields and how a stored sheet fills them.
import { DEFAULT_CATEGORY } from "../common";
import type { Characteristic, ProductSheet } from "./types";

export interface SheetFields {
  productName: string;
  category: string;
  brand: string;
  model: string;
  priceText: string;
  targetUse: string;
  notes: string;
  imageDataUrl: string;
  imageSizeBytes: number;
  characteristics: Characteristic[];
}

// An empty form; its rows are the default category's template, which the core answers.
export const EMPTY_SHEET: SheetFields = {
  productName: "",
  category: DEFAULT_CATEGORY,
  brand: "",
  model: "",
  priceText: "",
  targetUse: "",
  notes: "",
  imageDataUrl: "",
  imageSizeBytes: 0,
  characteristics: [],
};

// The form of a stored sheet. Its rows are its own; a sheet without rows gets its category's
// template (`templateNeeded`).
export function fieldsOfSheet(sheet: ProductSheet): SheetFields {
  return {
    productName: sheet.productName,
    category: sheet.category || DEFAULT_CATEGORY,
    brand: sheet.brand ?? "",
    model: sheet.model ?? "",
    priceText: sheet.priceText ?? "",
    targetUse: sheet.targetUse ?? "",
    notes: sheet.notes ?? "",
    imageDataUrl: sheet.imageDataUrl ?? "",
    imageSizeBytes: sheet.imageSizeBytes ?? 0,
    characteristics: sheet.characteristics ?? [],
  };
}

// What save_product_sheet takes; the core trims, drops blank rows and sizes the picture.
export function saveArgs(fields: SheetFields, id: number | undefined) {
  const { productName, category, brand, model, priceText, targetUse, notes, imageDataUrl, characteristics } = fields;
  const form = { productName, category, brand, model, priceText, targetUse, notes, imageDataUrl, characteristics };
  return id === undefined ? form : { id, ...form };
}
