// The product list's search. Products stay few and are read whole, so the list is filtered here:
// a product is shown when its search text contains the trimmed, lower-cased query.
import { formatAriary, formatDateTime, isLowStock, unitLabel, utcDayOf } from "../common";
import type { Product } from "./types";

function availabilityWords(stock: number): string {
  if (stock <= 0) return "rupture épuisé indisponible non disponible stock 0";
  if (isLowStock(stock)) return "disponible stock bas alerte faible";
  return "disponible en stock";
}

// The instant a product shows as its entry date: entryDate, else lastUpdated.
export function productEntryInstant(product: Product): string | undefined {
  return product.entryDate ?? product.lastUpdated;
}

export function productSearchText(product: Product): string {
  const entry = productEntryInstant(product);
  return [
    product.name,
    product.category ?? "",
    product.brand ?? "",
    product.model ?? "",
    product.serialNumber ?? "",
    product.warrantyMonths ? String(product.warrantyMonths) : "",
    formatDateTime(entry),
    entry ? utcDayOf(entry) : "",
    String(product.buyPrice),
    formatAriary(product.buyPrice),
    String(product.sellPrice),
    formatAriary(product.sellPrice),
    String(product.currentStock),
    availabilityWords(product.currentStock),
    unitLabel(product.unit, product.otherUnit),
  ].join(" ");
}

export function filterProducts(products: readonly Product[], search: string): readonly Product[] {
  const query = search.trim().toLowerCase();
  if (!query) return products;
  return products.filter((p) => productSearchText(p).toLowerCase().includes(query));
}

export interface StockTotals {
  buy: number;
  sell: number;
  margin: number;
}

// Taken over every product, whatever the search shows.
export function stockTotals(products: readonly Product[]): StockTotals {
  let buy = 0;
  let sell = 0;
  for (const p of products) {
    buy += p.buyPrice * p.currentStock;
    sell += p.sellPrice * p.currentStock;
  }
  return { buy, sell, margin: products.reduce((sum, p) => sum + (p.sellPrice - p.buyPrice) * p.currentStock, 0) };
}

// A margin reads "+…" unless negative, where the minus sign of the amount stands alone.
export function signedMargin(amount: number): string {
  return amount < 0 ? formatAriary(amount) : `+${formatAriary(amount)}`;
}
