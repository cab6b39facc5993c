// The user's preferred invoice format, the page's one local setting. An absent key, a value
// other than the two formats, or a storage the browser refuses all mean A4.

export type InvoiceFormat = "A4" | "THERMAL";

export const DEFAULT_INVOICE_FORMAT_KEY = "koralis-default-invoice-format";

type SettingsStorage = Pick<Storage, "getItem" | "setItem" | "removeItem">;

function localSettings(): SettingsStorage | undefined {
  try {
    return typeof window === "undefined" ? undefined : window.localStorage;
  } catch {
    return undefined; // storage disabled by the browser's privacy settings
  }
}

// "THERMAL" gives the receipt; anything else is the A4 invoice.
export function invoiceFormatOf(value: unknown): InvoiceFormat {
  return value === "THERMAL" ? "THERMAL" : "A4";
}

export function readDefaultInvoiceFormat(storage: SettingsStorage | undefined = localSettings()): InvoiceFormat {
  try {
    return invoiceFormatOf(storage?.getItem(DEFAULT_INVOICE_FORMAT_KEY));
  } catch {
    return "A4";
  }
}

export function storeDefaultInvoiceFormat(
  format: InvoiceFormat,
  storage: SettingsStorage | undefined = localSettings(),
): void {
  storage?.setItem(DEFAULT_INVOICE_FORMAT_KEY, format);
}

export function clearDefaultInvoiceFormat(storage: SettingsStorage | undefined = localSettings()): void {
  storage?.removeItem(DEFAULT_INVOICE_FORMAT_KEY);
}
