import { describe, expect, it } from "vitest";
import {
  INVALID_QUANTITY,
  INVALID_UNIT_PRICE,
  NO_PRODUCT_CHOSEN,
  cellNumber,
  lineKey,
  orderLineFrom,
  orderTotal,
  type OrderLine,
} from "./purchaseOrder";
import type { Product } from "./types";

const phone: Product = { id: 7, name: "Galaxy A15", brand: "Samsung", buyPrice: 500000, sellPrice: 650000, currentStock: 3 };

describe("adding a line", () => {
  // Catches: a check missing or in the wrong order, an empty price not taking the buying price, a
  // typed 0 replaced by it, an empty quantity taken as 0 instead of refused.
  it.each([
    [undefined, "1", "", NO_PRODUCT_CHOSEN],
    [phone, "0", "", INVALID_QUANTITY],
    [phone, "", "", INVALID_QUANTITY],
    [phone, "-1", "-5", INVALID_QUANTITY],
    [phone, "2", "-5", INVALID_UNIT_PRICE],
    [phone, "2", "abc", INVALID_UNIT_PRICE],
  ])("%#: refuses with %s", (product, quantity, price, message) => {
    expect(orderLineFrom(product, quantity, price)).toBe(message);
  });

  it.each([
    ["", 500000],
    ["0", 0],
    ["420000", 420000],
  ])("price field %j gives %d", (price, unitPrice) => {
    const line = orderLineFrom(phone, "2", price) as OrderLine;
    expect(line).toMatchObject({ productId: 7, name: "Galaxy A15", category: "Téléphones portables", brand: "Samsung", currentStock: 3, quantity: 2, unitPrice });
    expect(line.model).toBeUndefined();
  });
});

// Catches: a cleared cell kept as NaN (a total of NaN Ar) or refused instead of stored as 0.
it.each([
  ["", 0],
  ["abc", 0],
  ["3", 3],
  ["2.5", 2.5],
])("a table cell %j stores %d", (text, value) => {
  expect(cellNumber(text)).toBe(value);
});

// Catches: two lines of one product with the same key (React would merge them), or a total over
// the prices alone.
it("keys lines apart and totals quantity × price", () => {
  expect(lineKey(7, 1000, 0.5)).not.toBe(lineKey(7, 1000, 0.25));
  const a = orderLineFrom(phone, "2", "100") as OrderLine;
  const b = orderLineFrom(phone, "3", "10") as OrderLine;
  expect(orderTotal([a, b])).toBe(230);
});
