// The dashboard's reads, each beside the tables whose changes it follows: every figure is worked
// out again by the core when one of them changes.
import { invoke, type ListWindow, type WindowAnswer } from "../../api";
import type { Product } from "../../stock/types";

export interface DayFigures {
  sales: number;
  profit: number;
  customerDebts: number;
  stockValue: number;
}

export interface RecentSale {
  id: number;
  totalAmount: number;
  paymentMethod: string;
}

export const dayFigures = {
  read: (day: string) => invoke<DayFigures>("dashboard_day", { day }),
  tables: ["sales", "credits", "products"],
} as const;

export const salesBetween = {
  read: (start: string, end: string) => invoke<{ amount: number; profit: number }>("dashboard_sales", { start, end }),
  tables: ["sales"],
} as const;

export const customerDebtsBetween = {
  read: (start: string, end: string) => invoke<{ amount: number }>("dashboard_customer_debts", { start, end }),
  tables: ["credits"],
} as const;

export const stockValueAt = {
  read: (day: string) => invoke<{ value: number }>("dashboard_stock_value", { day }),
  tables: ["products", "stockMovements"],
} as const;

export const recentSales = {
  read: () => invoke<RecentSale[]>("dashboard_recent_sales"),
  tables: ["sales"],
} as const;

export const lowStock = {
  read: (window: ListWindow) => invoke<WindowAnswer<Product>>("low_stock_products", { ...window }),
  tables: ["products"],
} as const;
