// How the product list writes a margin. (Which texts find a product is the core's product list,
// tested there with the same products.)
import { describe, expect, it } from "vitest";
import { productEntryInstant, signedMargin } from "./productDisplay";
import type { Product } from "./types";

const cable: Product = { id: 2, name: "Câble USB-C", buyPrice: 2500, sellPrice: 2000, currentStock: 0, lastUpdated: "2025-06-02T00:00:00.000Z" };

describe("entry date", () => {
  // Catches: a product without entry date shown with none instead of its last change.
  it("falls back on the last change", () => {
    expect(productEntryInstant(cable)).toBe("2025-06-02T00:00:00.000Z");
    expect(productEntryInstant({ ...cable, entryDate: "2025-05-23T00:00:00.000Z" })).toBe("2025-05-23T00:00:00.000Z");
  });
});

describe("margins", () => {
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
