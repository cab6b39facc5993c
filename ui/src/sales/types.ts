// The point of sale's records and answers as the core sends them: the domain's field names,
// date-times as ISO texts, absent fields absent.
import type { Product } from "../stock/types";

export type { Product };

export type PaymentMethod = "ESPECE" | "MOBILE_MONEY";

// One row of the grouped product list: a group's heading, or one of its products.
export type SaleProductRow = { group: { heading: string } } | { product: Product };

// A group's figures over every match.
export interface SaleProductGroup {
  heading: string;
  count: number;
  stock: number;
}

// The rows of the whole grouped list (headings and products) and each group's figures.
export interface SaleProductFigures {
  matchCount: number;
  groups: SaleProductGroup[];
}

// One sale of the history, with the labels the core gives it.
export interface SalesHistoryRow {
  id: number;
  date?: string;
  customerLabel: string;
  paymentLabel: string;
  totalAmount: number;
}

// A recorded sale put back into the invoice panel.
export interface ReopenedSale {
  saleId: number;
  customerId: number | null;
  customerName: string | null;
  walkInName: string;
  walkInPhone: string;
  walkInAddress: string;
  paymentMethod: string;
  paymentRef: string;
  isCredit: boolean;
  dueDay: string;
  lines: { saleItemId: number; productId: number; name: string; quantity: number; price: number; cost: number; stock: number }[];
}

export interface Customer {
  id: number;
  name: string;
}
