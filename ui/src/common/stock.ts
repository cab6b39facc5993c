// A product is low on stock at 5 or less; every screen and document uses this one rule.
export const LOW_STOCK_THRESHOLD = 5;

export function isLowStock(currentStock: number): boolean {
  return currentStock <= LOW_STOCK_THRESHOLD;
}
