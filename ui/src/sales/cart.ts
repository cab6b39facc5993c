// The invoice being built: its lines and their stock rules. A click on a product always makes a
// new line of 1, so one product may stand on several lines; the stock rules count all of them.
// Prices are fixed when a line is made; the core records the sale at its own reading of them.
import { stockShortage } from "./posTexts";
import type { Product } from "./types";

export interface CartLine {
  rowId: string;
  productId: number;
  name: string;
  quantity: number;
  price: number;
  cost: number;
  // The most units of this product the cart may hold, fixed when the line is made.
  stock: number;
  // A line kept from the sale being modified.
  saleItemId?: number;
}

export type CartChange = { lines: CartLine[] } | { refusal: string };

// The product's id, the time and a random suffix: unique per line.
export function newRowId(productId: number): string {
  return `${productId}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}`;
}

export function unitsInCart(lines: readonly CartLine[], productId: number): number {
  return lines.reduce((units, line) => (line.productId === productId ? units + line.quantity : units), 0);
}

export function addProduct(lines: readonly CartLine[], product: Product, rowId = newRowId(product.id)): CartChange {
  if (unitsInCart(lines, product.id) >= product.currentStock) {
    return { refusal: stockShortage(product.name, product.currentStock) };
  }
  const line: CartLine = {
    rowId,
    productId: product.id,
    name: product.name,
    quantity: 1,
    price: product.sellPrice,
    cost: product.buyPrice,
    stock: product.currentStock,
  };
  return { lines: [...lines, line] };
}

export function canIncrease(lines: readonly CartLine[], line: CartLine): boolean {
  return unitsInCart(lines, line.productId) < line.stock;
}

export function increase(lines: readonly CartLine[], rowId: string): CartChange {
  const line = lines.find((l) => l.rowId === rowId);
  if (!line) return { lines: [...lines] };
  if (!canIncrease(lines, line)) return { refusal: stockShortage(line.name, line.stock) };
  return { lines: lines.map((l) => (l === line ? { ...l, quantity: l.quantity + 1 } : l)) };
}

// A line of 1 goes; any other loses one unit.
export function decrease(lines: readonly CartLine[], rowId: string): CartLine[] {
  return lines.flatMap((l) => (l.rowId !== rowId ? [l] : l.quantity <= 1 ? [] : [{ ...l, quantity: l.quantity - 1 }]));
}

export function removeLine(lines: readonly CartLine[], rowId: string): CartLine[] {
  return lines.filter((l) => l.rowId !== rowId);
}

export interface CartTotals {
  total: number;
  profit: number;
  articles: number;
}

export function cartTotals(lines: readonly CartLine[]): CartTotals {
  return lines.reduce(
    (sum, l) => ({
      total: sum.total + l.price * l.quantity,
      profit: sum.profit + (l.price - l.cost) * l.quantity,
      articles: sum.articles + l.quantity,
    }),
    { total: 0, profit: 0, articles: 0 },
  );
}
