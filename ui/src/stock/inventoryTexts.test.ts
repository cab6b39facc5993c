import { describe, expect, it } from "vitest";
import { differenceText, differenceTone } from "./inventoryTexts";

describe("a count's difference", () => {
  // Catches: a surplus without its "+", a "+" on an even count, a doubled minus sign, or the
  // colours of a surplus and a shortage swapped.
  it.each([
    [2, "+2", "surplus"],
    [-2, "-2", "shortage"],
    [0, "0", "even"],
    [0.5, "+0.5", "surplus"],
  ] as const)("%d reads %s (%s)", (difference, text, tone) => {
    expect(differenceText(difference)).toBe(text);
    expect(differenceTone(difference)).toBe(tone);
  });
});
