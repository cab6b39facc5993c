// The supplier purchase order as the stock screen holds it: lines made from products, their
// totals, and the checks of "Ajouter la ligne". Nothing of it is stored.
import { DEFAULT_CATEGORY } from "../common";
import type { Product } from "./types";

export interface OrderLine {
  // Unique within the order: the same product may stand on several lines.
  key: string;
  productId: number;
  name: string;
  category: string;
  brand?: string;
  model?: string;
  // When the line was made; not refreshed afterwards.
  currentStock: number;
  quantity: number;
  unitPrice: number;
}

// A line proposed by "Remplir par stock bas" (purchase_order_low_stock).
export type ProposedLine = Omit<OrderLine, "key">;

export const NO_PRODUCT_CHOSEN = "Veuillez choisir un produit à commander.";
export const INVALID_QUANTITY = "Quantité à commander invalide.";
export const INVALID_UNIT_PRICE = "Prix unitaire invalide.";
export const NO_LOW_STOCK = "Aucun produit en stock bas dans la recherche actuelle.";
export const NO_SUPPLIER_CHOSEN = "Veuillez choisir un fournisseur dans la liste déroulante.";
export const NO_ORDER_LINE = "Veuillez ajouter au moins une ligne dans le bon de commande.";
export const ORDER_PDF_FAILED = "Impossible de générer le PDF du bon de commande.";

export function lineKey(productId: number, now = Date.now(), random = Math.random()): string {
  return `${productId}-${now}-${random.toString(36).slice(2, 8)}`;
}

export function withKey(line: ProposedLine): OrderLine {
  return { key: lineKey(line.productId), ...line };
}

// A field as a number: empty is NaN here, for the checks that tell "empty" from "0".
function typedNumber(text: string): number {
  return text.trim() === "" ? Number.NaN : Number(text);
}

// A table cell's value: empty or not a number stores 0.
export function cellNumber(text: string): number {
  const value = typedNumber(text);
  return Number.isFinite(value) ? value : 0;
}

// "Ajouter la ligne": the line, or the message that refuses it. An empty price field takes the
// product's buying price.
export function orderLineFrom(product: Product | undefined, quantityText: string, priceText: string): OrderLine | string {
  if (!product) return NO_PRODUCT_CHOSEN;
  const quantity = typedNumber(quantityText);
  const unitPrice = priceText.trim() === "" ? (product.buyPrice ?? 0) : typedNumber(priceText);
  if (!Number.isFinite(quantity) || quantity <= 0) return INVALID_QUANTITY;
  if (!Number.isFinite(unitPrice) || unitPrice < 0) return INVALID_UNIT_PRICE;
  return withKey({
    productId: product.id,
    name: product.name,
    category: product.category || DEFAULT_CATEGORY,
    ...(product.brand ? { brand: product.brand } : {}),
    ...(product.model ? { model: product.model } : {}),
    currentStock: product.currentStock ?? 0,
    quantity,
    unitPrice,
  });
}

export function lineTotal(line: OrderLine): number {
  return line.quantity * line.unitPrice;
}

export function orderTotal(lines: readonly OrderLine[]): number {
  return lines.reduce((sum, line) => sum + lineTotal(line), 0);
}

// What purchase_order_document takes for the lines.
export function documentLines(lines: readonly OrderLine[]) {
  return lines.map(({ name, category, brand, model, currentStock, quantity, unitPrice }) => ({
    name,
    category,
    ...(brand ? { brand } : {}),
    ...(model ? { model } : {}),
    currentStock,
    quantity,
    unitPrice,
  }));
}
