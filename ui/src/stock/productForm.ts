// The fields both product forms share, held as the fields show them (texts), and sent to the
// core as they stand: the core reads numbers the way the forms' rules say.
import { DEFAULT_CATEGORY, normalizeUnitText } from "../common";
import type { Product } from "./types";

export interface ProductFields {
  name: string;
  category: string;
  brand: string;
  model: string;
  serialNumber: string;
  warrantyMonths: string;
  unit: string;
  otherUnit: string;
  buyPrice: string;
  sellPrice: string;
}

export const EMPTY_PRODUCT_FIELDS: ProductFields = {
  name: "",
  category: DEFAULT_CATEGORY,
  brand: "",
  model: "",
  serialNumber: "",
  warrantyMonths: "",
  unit: "PIECE",
  otherUnit: "",
  buyPrice: "",
  sellPrice: "",
};

// The edit dialog starts from the stored values; a stored warranty of 0 shows 0.
export function fieldsOfProduct(product: Product): ProductFields {
  return {
    name: product.name,
    category: product.category || DEFAULT_CATEGORY,
    brand: product.brand ?? "",
    model: product.model ?? "",
    serialNumber: product.serialNumber ?? "",
    warrantyMonths: product.warrantyMonths === undefined ? "" : String(product.warrantyMonths),
    unit: product.unit ?? "PIECE",
    otherUnit: product.otherUnit ?? "",
    buyPrice: String(product.buyPrice),
    sellPrice: String(product.sellPrice),
  };
}

// A number field's value as the margins read it: 0 when empty or not a number.
export function fieldNumber(text: string): number {
  const value = parseFloat(text);
  return Number.isFinite(value) ? value : 0;
}

export function productFieldArgs(fields: ProductFields) {
  return {
    name: fields.name,
    category: fields.category,
    brand: fields.brand,
    model: fields.model,
    serialNumber: fields.serialNumber,
    warrantyMonths: fields.warrantyMonths,
    unit: fields.unit,
    otherUnit: fields.unit === "autre" ? normalizeUnitText(fields.otherUnit) : "",
    buyPrice: fields.buyPrice,
    sellPrice: fields.sellPrice,
  };
}
