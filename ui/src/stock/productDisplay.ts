// How the product list shows a product's entry date and a margin. (The list itself is searched by
// the core.)
import { formatAriary } from "../common";
import type { Product } from "./types";

// The instant a product shows as its entry date: entryDate, else lastUpdated.
export function productEntryInstant(product: Product): string | undefined {
  return product.entryDate ?? product.lastUpdated;
}

// A margin reads "+…" unless negative, where the minus sign of the amount stands alone.
export function signedMargin(amount: number): string {
  return amount < 0 ? formatAriary(amount) : `+${formatAriary(amount)}`;
}

// Brand and model, those present, joined by " / "; `none` when neither is.
export function brandAndModel(item: { brand?: string | undefined; model?: string | undefined }, none = "-"): string {
  const parts = [item.brand, item.model].filter((part): part is string => Boolean(part));
  return parts.length ? parts.join(" / ") : none;
}
