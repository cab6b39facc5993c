// What the validation sends the core: the cart as a request (the core reads prices, stock and the
// cash session again) and the panel's choices.
import type { Invoice } from "./invoice";
import type { PaymentMethod } from "./types";

export interface SaleRequestArgs {
  lines: { productId: number; quantity: number; saleItemId?: number }[];
  saleId?: number;
  customerId?: number;
  walkInName: string;
  walkInPhone: string;
  walkInAddress: string;
  paymentMethod: PaymentMethod;
  paymentRef?: string;
  isCredit: boolean;
  dueDay: string;
}

export function saleRequest(invoice: Invoice): SaleRequestArgs {
  return {
    lines: invoice.lines.map((line) =>
      line.saleItemId === undefined
        ? { productId: line.productId, quantity: line.quantity }
        : { productId: line.productId, quantity: line.quantity, saleItemId: line.saleItemId },
    ),
    ...(invoice.modifiedSaleId === null ? {} : { saleId: invoice.modifiedSaleId }),
    ...(invoice.customer === null ? {} : { customerId: invoice.customer.id }),
    walkInName: invoice.walkIn.name,
    walkInPhone: invoice.walkIn.phone,
    walkInAddress: invoice.walkIn.address,
    paymentMethod: invoice.paymentMethod,
    ...(invoice.paymentMethod === "MOBILE_MONEY" ? { paymentRef: invoice.paymentRef } : {}),
    isCredit: invoice.isCredit,
    dueDay: invoice.isCredit ? invoice.dueDay : "",
  };
}
