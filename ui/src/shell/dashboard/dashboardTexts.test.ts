import { describe, expect, it } from "vitest";
import { invoiceNumber } from "../../common";
import { saleReference } from "./dashboardTexts";

describe("saleReference", () => {
  // Catches: the invoice's six digits used in the journal, or a long id cut.
  it.each([
    { id: 42, text: "FAC-00042" },
    { id: 123, text: "FAC-00123" },
    { id: 1234567, text: "FAC-1234567" },
  ])("$id → $text", ({ id, text }) => {
    expect(saleReference(id)).toBe(text);
  });

  it("differs from the invoice number", () => {
    expect(invoiceNumber(42)).toBe("FAC-000042");
  });
});
