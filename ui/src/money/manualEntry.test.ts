import { describe, expect, it } from "vitest";
import { INVALID_AMOUNT, MISSING_CATEGORY, signedAmount } from "./accountingTexts";
import { afterSaving, checkEntry, type EntryFields } from "./manualEntry";

const form = (fields: Partial<EntryFields>): EntryFields => ({ type: "DEPENSE", amount: "1500", category: "Transport", description: "", ...fields });

describe("checkEntry", () => {
  // Catches: an amount of 0, negative, unreadable or infinite accepted; an empty category (spaces
  // only) accepted; the amount checked after the category; texts sent untrimmed.
  it.each([
    { fields: form({ amount: "0" }), message: INVALID_AMOUNT },
    { fields: form({ amount: "-5" }), message: INVALID_AMOUNT },
    { fields: form({ amount: "abc" }), message: INVALID_AMOUNT },
    { fields: form({ amount: "Infinity" }), message: INVALID_AMOUNT },
    { fields: form({ amount: " " }), message: INVALID_AMOUNT },
    { fields: form({ category: " \u00a0 " }), message: MISSING_CATEGORY },
    { fields: form({ amount: "0", category: "" }), message: INVALID_AMOUNT },
  ])("refuses $fields.amount / '$fields.category'", ({ fields, message }) => {
    expect(checkEntry(fields)).toEqual({ ok: false, message });
  });

  it("reads the amount as a number and trims the texts", () => {
    expect(checkEntry(form({ amount: "1500.5", category: " Loyer ", description: " Mai " }))).toEqual({
      ok: true,
      entry: { type: "DEPENSE", amount: 1500.5, category: "Loyer", description: "Mai" },
    });
  });

  // Catches: the type reset to its first choice after a save.
  it("keeps the type after saving", () => {
    expect(afterSaving(form({ type: "RECETTE" }))).toEqual({ type: "RECETTE", amount: "", category: "", description: "" });
  });
});

describe("signedAmount", () => {
  // Catches: an entry of another type shown as money in.
  it.each([
    { type: "RECETTE", amount: 250000, text: "+250.000 Ar" },
    { type: "DEPENSE", amount: 1500, text: "-1.500 Ar" },
    { type: "AUTRE", amount: 10, text: "-10 Ar" },
  ])("$type $amount → $text", ({ type, amount, text }) => {
    expect(signedAmount({ type, amount })).toBe(text);
  });
});
