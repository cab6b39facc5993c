// The settlement dialogs' rules over what is typed: an empty amount counts as 0; the hint and the
// confirm button follow whether the amount reaches the total.
import type { DebtGroup, DebtLine, SettlementScope } from "./debtTypes";

export interface SettlementState {
  amount: number;
  // 0 < amount < total: the two boxes (or the rest line) and the next-payment date are shown.
  partial: boolean;
  full: boolean;
  confirmDisabled: boolean;
}

export function settlementState(typed: string, total: number, scope: SettlementScope): SettlementState {
  const amount = typed.trim() === "" ? 0 : Number(typed);
  const readable = Number.isFinite(amount);
  const partial = readable && amount > 0 && amount < total;
  const full = readable && amount >= total;
  // The debts screen refuses an amount of 0 or less; the banner one of 0 or unreadable. Beyond
  // that the core answers "Montant invalide." itself.
  const confirmDisabled = scope === "ALL" ? !(amount > 0) : !readable || amount === 0;
  return { amount, partial, full, confirmDisabled };
}

// The debts a settlement pays, as its dialog lists them: on the debts screen the unpaid debts,
// oldest first (equal dates keep the group order); on the banner every overdue debt in group order.
export function debtsShownInDialog(group: DebtGroup, scope: SettlementScope): DebtLine[] {
  if (scope === "OVERDUE") return group.debts;
  const unpaid = group.debts.filter((debt) => debt.status !== "PAID");
  const time = (debt: DebtLine) => (debt.date ? Date.parse(debt.date) : 0);
  return unpaid.map((debt, index) => ({ debt, index })).sort((a, b) => time(a.debt) - time(b.debt) || a.index - b.index).map(({ debt }) => debt);
}

// What the dialog offers to pay: the outstanding amounts of the debts it lists.
export function settlementTotal(debts: readonly DebtLine[]): number {
  return debts.reduce((sum, debt) => sum + Math.max(debt.outstanding, 0), 0);
}

// Overdue or due: a deadline not later than now.
export function isDue(date: string | undefined, now: number): boolean {
  if (!date) return false;
  const time = Date.parse(date);
  return Number.isFinite(time) && time <= now;
}
