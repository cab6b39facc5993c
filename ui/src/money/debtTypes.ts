// Debts as the core sends them to the debts screen and the banner (core/money/debt_commands.cpp):
// each debt with the figures every view derives the same way, date-times as ISO texts.
import type { ContactType } from "./types";

export type CreditType = "CREDIT_CLIENT" | "CREDIT_FOURNISSEUR";
export type CreditStatus = "PENDING" | "PARTIAL" | "PAID";
export type DebtFilter = "ALL" | CreditType;

export interface PaymentEntry {
  amount: number;
  paymentDate: string;
  nextDueDate?: string;
  reason?: string;
}

export interface DebtLine {
  id: number;
  contactId: number;
  // "Inconnu" when the contact was deleted; its type is then absent.
  contactName: string;
  contactType?: ContactType;
  type: CreditType;
  status: CreditStatus;
  description: string;
  date?: string;
  dueDate?: string;
  amount: number;
  initial: number;
  outstanding: number;
  paid: number;
  lastPayment?: PaymentEntry;
}

export interface DebtGroup {
  contactId: number;
  contactName: string;
  initialTotal: number;
  outstandingTotal: number;
  paidTotal: number;
  dailyTotal: number;
  // In group order: newest first on the debts screen; "PARTIAL" then "PENDING" on the banner.
  debts: DebtLine[];
}

export interface OverdueLine {
  contactId: number;
  contactName: string;
  total: number;
  debtCount: number;
  firstDebtType: CreditType;
}

// Which of the two settlements: the debts screen's (every unpaid debt of the contact) or the
// banner's (its overdue debts only).
export type SettlementScope = "ALL" | "OVERDUE";
