import { describe, expect, it } from "vitest";
import { NEW_INVOICE, choosePayment, clearedInvoice, invoiceFromSale, isChosen, validationBlock, type Invoice, type PaymentChoice } from "./invoice";
import { saleRequest } from "./saleRequest";
import type { ReopenedSale } from "./types";

const line = { rowId: "r", productId: 7, name: "Galaxy S24", quantity: 2, price: 1000, cost: 800, stock: 5 };
const filled: Invoice = {
  ...NEW_INVOICE,
  lines: [line],
  walkIn: { name: "Hery", phone: "034", address: "Anosy" },
  paymentMethod: "MOBILE_MONEY",
  paymentRef: "MP1",
};

describe("payment choices", () => {
  const highlighted = (invoice: Invoice) => (["CASH", "MOBILE_MONEY", "CREDIT"] as PaymentChoice[]).filter((c) => isChosen(invoice, c));

  // Catches: credit stored as mobile money, a due date surviving a switch back to cash, two
  // buttons highlighted at once.
  it.each([
    { choice: "CASH" as const, method: "ESPECE", credit: false, highlighted: ["CASH"] },
    { choice: "MOBILE_MONEY" as const, method: "MOBILE_MONEY", credit: false, highlighted: ["MOBILE_MONEY"] },
    { choice: "CREDIT" as const, method: "ESPECE", credit: true, highlighted: ["CREDIT"] },
  ])("$choice", ({ choice, method, credit, highlighted: expected }) => {
    const chosen = choosePayment({ ...filled, isCredit: true, dueDay: "2026-01-15" }, choice);
    expect(chosen.paymentMethod).toBe(method);
    expect(chosen.isCredit).toBe(credit);
    expect(chosen.dueDay).toBe(credit ? "2026-01-15" : "");
    expect(highlighted(chosen)).toEqual(expected);
  });
});

describe("the invoice around a validation", () => {
  // Catches: the payment method reset after a sale, or a choice of the last sale carried over.
  it("clears the sale's choices and keeps the payment method", () => {
    const cleared = clearedInvoice({ ...filled, customer: { id: 3, name: "Rabe" }, modifiedSaleId: 12 });
    expect(cleared).toEqual({ ...NEW_INVOICE, paymentMethod: "MOBILE_MONEY" });
  });

  // Catches: a credit for nobody let through, a session check that hides the empty cart.
  it.each([
    { what: "an empty cart", invoice: NEW_INVOICE, session: true, block: "empty" },
    { what: "no session", invoice: filled, session: false, block: "no-session" },
    { what: "credit for a walk-in named with blanks", invoice: { ...filled, isCredit: true, walkIn: { ...filled.walkIn, name: "  " } }, session: true, block: "walk-in-name" },
    { what: "credit for a registered customer", invoice: { ...filled, isCredit: true, customer: { id: 3, name: "Rabe" }, walkIn: { ...filled.walkIn, name: "" } }, session: true, block: undefined },
    { what: "cash for nobody", invoice: { ...filled, walkIn: { name: "", phone: "", address: "" } }, session: true, block: undefined },
  ])("$what", ({ invoice, session, block }) => {
    expect(validationBlock(invoice, session)).toBe(block);
  });

  // Catches: the reference sent with cash, a due date sent without credit, a kept line losing the
  // line of the sale it came from, the modified sale's number left out.
  it("sends the cart as a request", () => {
    expect(saleRequest({ ...filled, lines: [line, { ...line, rowId: "k", saleItemId: 40 }], modifiedSaleId: 12, dueDay: "2026-01-15" })).toEqual({
      lines: [
        { productId: 7, quantity: 2 },
        { productId: 7, quantity: 2, saleItemId: 40 },
      ],
      saleId: 12,
      walkInName: "Hery",
      walkInPhone: "034",
      walkInAddress: "Anosy",
      paymentMethod: "MOBILE_MONEY",
      paymentRef: "MP1",
      isCredit: false,
      dueDay: "",
    });
    const credit = saleRequest(choosePayment({ ...filled, customer: { id: 3, name: "Rabe" }, dueDay: "2026-01-15" }, "CREDIT"));
    expect(credit).toMatchObject({ customerId: 3, paymentMethod: "ESPECE", isCredit: true, dueDay: "2026-01-15" });
    expect(credit).not.toHaveProperty("paymentRef");
  });

  // Catches: a reopened sale whose lines lose their maximum or kept-line link, a deleted customer
  // left without a name in the selector.
  it("puts a recorded sale back in the panel", () => {
    const sale: ReopenedSale = {
      saleId: 12,
      customerId: 9,
      customerName: null,
      walkInName: "",
      walkInPhone: "",
      walkInAddress: "",
      paymentMethod: "",
      paymentRef: "",
      isCredit: true,
      dueDay: "2026-02-01",
      lines: [{ saleItemId: 40, productId: 7, name: "Produit #7", quantity: 3, price: 1000, cost: 800, stock: 3 }],
    };
    const invoice = invoiceFromSale(sale, (id) => `row-${id}`);
    expect(invoice.lines).toEqual([{ rowId: "row-7", productId: 7, name: "Produit #7", quantity: 3, price: 1000, cost: 800, stock: 3, saleItemId: 40 }]);
    expect(invoice.customer).toEqual({ id: 9, name: "Client enregistré" });
    expect(invoice).toMatchObject({ paymentMethod: "ESPECE", isCredit: true, dueDay: "2026-02-01", modifiedSaleId: 12 });
  });
});
