// The invoice panel's choices beside the cart, and how they change: the payment buttons, what a
// validation clears and what it keeps, a recorded sale put back for modification.
import type { CartLine } from "./cart";
import type { Customer, PaymentMethod, ReopenedSale } from "./types";

export interface WalkInCustomer {
  name: string;
  phone: string;
  address: string;
}

export interface Invoice {
  lines: CartLine[];
  // The registered customer chosen; null for a walk-in customer.
  customer: Customer | null;
  walkIn: WalkInCustomer;
  paymentMethod: PaymentMethod;
  paymentRef: string;
  isCredit: boolean;
  dueDay: string;
  // The recorded sale being modified; null for a new sale.
  modifiedSaleId: number | null;
}

const NO_WALK_IN: WalkInCustomer = { name: "", phone: "", address: "" };

export const NEW_INVOICE: Invoice = {
  lines: [],
  customer: null,
  walkIn: NO_WALK_IN,
  paymentMethod: "ESPECE",
  paymentRef: "",
  isCredit: false,
  dueDay: "",
  modifiedSaleId: null,
};

// The three payment buttons: "ESPÈCE", "M-MONEY" and "DETTE CLIENT" (a sale on credit is cash).
export type PaymentChoice = "CASH" | "MOBILE_MONEY" | "CREDIT";

export function choosePayment(invoice: Invoice, choice: PaymentChoice): Invoice {
  if (choice === "CREDIT") return { ...invoice, paymentMethod: "ESPECE", isCredit: true };
  return { ...invoice, paymentMethod: choice === "CASH" ? "ESPECE" : "MOBILE_MONEY", isCredit: false, dueDay: "" };
}

export function isChosen(invoice: Invoice, choice: PaymentChoice): boolean {
  if (choice === "CREDIT") return invoice.isCredit;
  if (choice === "MOBILE_MONEY") return invoice.paymentMethod === "MOBILE_MONEY";
  return invoice.paymentMethod === "ESPECE" && !invoice.isCredit;
}

// After a validation, or when a modification is given up: the cart and the sale's own choices go,
// the payment method stays for the next sale.
export function clearedInvoice(invoice: Invoice): Invoice {
  return { ...NEW_INVOICE, paymentMethod: invoice.paymentMethod };
}

// Why the validation button is disabled, if it is.
export type ValidationBlock = "empty" | "no-session" | "walk-in-name";

export function validationBlock(invoice: Invoice, sessionOpen: boolean): ValidationBlock | undefined {
  if (invoice.lines.length === 0) return "empty";
  if (!sessionOpen) return "no-session";
  if (walkInNameMissing(invoice)) return "walk-in-name";
  return undefined;
}

// A sale on credit needs someone to owe it.
export function walkInNameMissing(invoice: Invoice): boolean {
  return invoice.isCredit && invoice.customer === null && invoice.walkIn.name.trim() === "";
}

export function invoiceFromSale(sale: ReopenedSale, rowId: (productId: number) => string): Invoice {
  return {
    lines: sale.lines.map((line) => ({
      rowId: rowId(line.productId),
      productId: line.productId,
      name: line.name,
      quantity: line.quantity,
      price: line.price,
      cost: line.cost,
      stock: line.stock,
      saleItemId: line.saleItemId,
    })),
    customer: sale.customerId === null ? null : { id: sale.customerId, name: sale.customerName ?? "Client enregistré" },
    walkIn: { name: sale.walkInName, phone: sale.walkInPhone, address: sale.walkInAddress },
    paymentMethod: sale.paymentMethod === "MOBILE_MONEY" ? "MOBILE_MONEY" : "ESPECE",
    paymentRef: sale.paymentRef,
    isCredit: sale.isCredit,
    dueDay: sale.dueDay,
    modifiedSaleId: sale.saleId,
  };
}
