import { describe, expect, it } from "vitest";
import {
  clearDefaultInvoiceFormat,
  DEFAULT_INVOICE_FORMAT_KEY,
  readDefaultInvoiceFormat,
  storeDefaultInvoiceFormat,
} from "./invoiceFormat";
import { invoiceDocumentArgs } from "./printInvoice";

// The browser's key/value storage, as far as the setting uses it.
function settings(initial: Record<string, string> = {}) {
  const values = new Map(Object.entries(initial));
  return {
    getItem: (key: string) => values.get(key) ?? null,
    setItem: (key: string, value: string) => void values.set(key, value),
    removeItem: (key: string) => void values.delete(key),
    values,
  };
}

describe("default invoice format", () => {
  it.each([
    [undefined, "A4"],
    ["A4", "A4"],
    ["THERMAL", "THERMAL"],
    ["thermal", "A4"],
    ["", "A4"],
    ["POCHE", "A4"],
  ])("stored %s reads as %s", (stored, expected) => {
    const storage = settings(stored === undefined ? {} : { [DEFAULT_INVOICE_FORMAT_KEY]: stored });
    expect(readDefaultInvoiceFormat(storage)).toBe(expected);
  });

  it("reads A4 when the browser refuses its storage", () => {
    const refusing = {
      getItem: () => {
        throw new Error("SecurityError");
      },
      setItem: () => undefined,
      removeItem: () => undefined,
    };
    expect(readDefaultInvoiceFormat(refusing)).toBe("A4");
    expect(readDefaultInvoiceFormat(undefined)).toBe("A4");
  });

  it("is stored under its key and cleared back to A4", () => {
    const storage = settings();
    storeDefaultInvoiceFormat("THERMAL", storage);
    expect(storage.values.get(DEFAULT_INVOICE_FORMAT_KEY)).toBe("THERMAL");
    expect(readDefaultInvoiceFormat(storage)).toBe("THERMAL");
    clearDefaultInvoiceFormat(storage);
    expect(storage.values.has(DEFAULT_INVOICE_FORMAT_KEY)).toBe(false);
    expect(readDefaultInvoiceFormat(storage)).toBe("A4");
  });
});

describe("invoice_document arguments", () => {
  it.each([
    { given: undefined, stored: "THERMAL", format: "THERMAL" },
    { given: undefined, stored: "A4", format: "A4" },
    { given: "A4", stored: "THERMAL", format: "A4" },
    { given: "THERMAL", stored: "A4", format: "THERMAL" },
    { given: "ticket", stored: "THERMAL", format: "A4" },
  ] as const)("format $given with $stored stored prints $format", ({ given, stored, format }) => {
    expect(invoiceDocumentArgs(12, given, () => stored)).toEqual({ saleId: 12, format });
  });
});
