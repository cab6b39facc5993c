import { describe, expect, it } from "vitest";
import { openingAmount } from "./openingAmount";
import { openingConfirmation } from "./shiftTexts";

describe("openingAmount", () => {
  it.each([
    ["", 0],
    ["   ", 0],
    ["abc", 0],
    ["12abc", 0],
    ["0x10", 0],
    ["Infinity", 0],
    ["150000", 150000],
    [" 2500.5 ", 2500.5],
    ["-300", -300],
    [".5", 0.5],
    ["1e3", 1000],
  ])("%j reads as %d", (field, amount) => {
    expect(openingAmount(field)).toBe(amount);
  });

  it("quotes the amount as money in the question", () => {
    expect(openingConfirmation(openingAmount(""))).toBe(
      "Confirmer l'ouverture de la recette pour aujourd'hui avec un fond de caisse de 0 Ar ?",
    );
    expect(openingConfirmation(openingAmount("1500000.5"))).toContain("de 1.500.001 Ar ?");
  });
});
