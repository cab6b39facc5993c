import { describe, expect, it } from "vitest";
import { editConfirmation, productCountLabel, stockChangeSummary } from "./stockTexts";
import { allShownTicked, tickShown } from "../common/ticking";

describe("stock change summary", () => {
  const cases: { before: number; after: number; text: string }[] = [
    { before: 10, after: 7, text: "Stock réel : 10 → 7 (-3)" },
    { before: 3, after: 5, text: "Stock réel : 3 → 5 (+2)" },
    { before: 2, after: 2.5, text: "Stock réel : 2 → 2.5 (+0.5)" },
    { before: 4, after: 4, text: "stock inchangé" },
  ];
  for (const c of cases) {
    it(`${c.before} → ${c.after}`, () => expect(stockChangeSummary(c.before, c.after)).toBe(c.text));
  }

  it("quotes the stored name, then a blank line", () => {
    expect(editConfirmation("iPad Air", 10, 0)).toBe('Confirmer la modification du produit "iPad Air" ?\n\nStock réel : 10 → 0 (-10)');
  });

  it("writes PRODUIT in the plural above one", () => {
    expect([0, 1, 2].map(productCountLabel)).toEqual(["0 PRODUIT", "1 PRODUIT", "2 PRODUITS"]);
  });
});

describe("ticked history lines", () => {
  const shown = [150, 149, 148];

  it("ticks the head box only when every shown line is ticked", () => {
    expect(allShownTicked([], new Set())).toBe(false);
    expect(allShownTicked(shown, new Set([150, 149]))).toBe(false);
    expect(allShownTicked(shown, new Set([150, 149, 148, 7]))).toBe(true);
  });

  it("unticking the head box keeps lines ticked under another search", () => {
    const ticked = tickShown(shown, new Set([7]), true);
    expect([...ticked].sort((a, b) => a - b)).toEqual([7, 148, 149, 150]);
    expect([...tickShown(shown, ticked, false)]).toEqual([7]);
  });
});
