// The product list's search and totals: which texts find a product, and figures over all.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { filterProducts, productSearchText, signedMargin, stockTotals } from "./productSearch";
import type { Product } from "./types";

const iphone: Product = {
  id: 1,
  name: "iPhone 15 Pro Max",
  category: "Téléphones portables",
  brand: "Apple",
  model: "A2894",
  serialNumber: "356789012345678",
  warrantyMonths: 12,
  buyPrice: 1500000,
  sellPrice: 1850000,
  currentStock: 10,
  unit: "PIECE",
  entryDate: "2025-05-23T00:00:00.000Z",
  lastUpdated: "2025-05-30T00:00:00.000Z",
};
const cable: Product = {
  id: 2,
  name: "Câble USB-C",
  buyPrice: 2500,
  sellPrice: 2000,
  currentStock: 0,
  unit: "autre",
  otherUnit: "Boîte",
  lastUpdated: "2025-06-02T00:00:00.000Z",
};
const casque: Product = { id: 3, name: "Casque", category: "Accessoires pour téléphone", buyPrice: 10, sellPrice: 20, currentStock: 5, warrantyMonths: 0 };
const products = [iphone, cable, casque];

describe("product search", () => {
  beforeEach(() => {
    vi.stubEnv("TZ", "Indian/Antananarivo");
  });
  afterEach(() => {
    vi.unstubAllEnvs();
  });

  const cases: { search: string; found: string[]; fault: string }[] = [
    { search: "", found: ["iPhone 15 Pro Max", "Câble USB-C", "Casque"], fault: "an empty search filters" },
    { search: "   ", found: ["iPhone 15 Pro Max", "Câble USB-C", "Casque"], fault: "blanks not trimmed" },
    { search: "  IPHONE ", found: ["iPhone 15 Pro Max"], fault: "case or blanks matter" },
    { search: "1.500.000", found: ["iPhone 15 Pro Max"], fault: "price as money left out" },
    { search: "1500000", found: ["iPhone 15 Pro Max"], fault: "price as plain number left out" },
    { search: "2025-05-23", found: ["iPhone 15 Pro Max"], fault: "UTC day of entryDate left out" },
    { search: "2025-06-02", found: ["Câble USB-C"], fault: "lastUpdated not standing in for entryDate" },
    { search: "rupture", found: ["Câble USB-C"], fault: "out-of-stock words wrong" },
    { search: "bas", found: ["Casque"], fault: "a stock of exactly 5 not low" },
    { search: "disponible en stock", found: ["iPhone 15 Pro Max"], fault: "in-stock words wrong" },
    { search: "boîte", found: ["Câble USB-C"], fault: "custom unit label left out" },
    { search: "apple a2894 356789012345678 12", found: ["iPhone 15 Pro Max"], fault: "pieces not joined by single spaces" },
    { search: "accessoires", found: ["Casque"], fault: "category left out" },
    { search: "portables    0 -", found: [], fault: "a zero warranty written as 0" },
  ];
  for (const c of cases) {
    it(`"${c.search}" (${c.fault})`, () => {
      expect(filterProducts(products, c.search).map((p) => p.name)).toEqual(c.found);
    });
  }

  it("writes an absent date as - and leaves its day empty", () => {
    expect(productSearchText(casque)).toContain(" -  10 10 Ar 20 20 Ar 5 ");
  });
});

describe("stock totals", () => {
  it("sums every product, whatever the search shows", () => {
    expect(stockTotals(products)).toEqual({ buy: 15000000 + 50, sell: 18500000 + 100, margin: 3500000 + 50 });
  });

  const margins: { amount: number; text: string }[] = [
    { amount: 3500050, text: "+3.500.050 Ar" },
    { amount: 0, text: "+0 Ar" },
    { amount: -5000, text: "-5.000 Ar" },
    { amount: -0.3, text: "0 Ar" },
  ];
  for (const m of margins) {
    it(`margin ${m.amount} reads ${m.text}`, () => {
      expect(signedMargin(m.amount)).toBe(m.text);
    });
  }
});
