import { describe, expect, it } from "vitest";
import { addProduct, canIncrease, cartTotals, decrease, increase, removeLine, type CartChange, type CartLine } from "./cart";
import type { Product } from "./types";

const galaxy: Product = { id: 7, name: "Galaxy S24", buyPrice: 800, sellPrice: 1000, currentStock: 2 };
let next = 0;
const rowId = () => `row-${++next}`;

function lines(change: CartChange): CartLine[] {
  if ("refusal" in change) throw new Error(change.refusal);
  return change.lines;
}

describe("adding and adjusting lines", () => {
  // Catches: a click that raises a line instead of making a new one, the stock counted per line
  // instead of over every line of the product, a third unit let in.
  it("makes one line per click and refuses the click past the stock", () => {
    const two = lines(addProduct(lines(addProduct([], galaxy, rowId())), galaxy, rowId()));
    expect(two.map((l) => l.quantity)).toEqual([1, 1]);
    expect(two[0]).toMatchObject({ price: 1000, cost: 800, stock: 2, name: "Galaxy S24" });
    expect(addProduct(two, galaxy, rowId())).toEqual({ refusal: "Stock insuffisant pour Galaxy S24. Stock disponible: 2" });
    expect(two.map((l) => canIncrease(two, l))).toEqual([false, false]);
    expect(increase(two, two[1]!.rowId)).toEqual({ refusal: "Stock insuffisant pour Galaxy S24. Stock disponible: 2" });
  });

  const line = (quantity: number, rowIdText = "a"): CartLine => ({ rowId: rowIdText, productId: 7, name: "Galaxy S24", quantity, price: 1000, cost: 800, stock: 5 });
  // Catches: "−" leaving a line of 0, "+" ignoring the line's own maximum.
  it.each([
    { what: "− on a line of 1 removes it", result: decrease([line(1)], "a"), quantities: [] },
    { what: "− on a line of 3 leaves 2", result: decrease([line(3)], "a"), quantities: [2] },
    { what: "+ below the line's maximum", result: lines(increase([line(4)], "a")), quantities: [5] },
    { what: "delete removes the line whatever its quantity", result: removeLine([line(4), line(1, "b")], "a"), quantities: [1] },
  ])("$what", ({ result, quantities }) => {
    expect(result.map((l) => l.quantity)).toEqual(quantities);
  });

  // Catches: a total or profit per unit, an article count of lines instead of units.
  it("totals the lines", () => {
    expect(cartTotals([line(2), { ...line(1, "b"), price: 50, cost: 20 }])).toEqual({ total: 2050, profit: 430, articles: 3 });
  });
});
