import { describe, expect, it } from "vitest";
import { SETTLEMENT_TEXTS, debtCountLabel } from "./debtTexts";
import { debtsShownInDialog, settlementState, settlementTotal } from "./settlement";
import { contactWithType } from "./contactChoices";
import { draftOf, debtArgs } from "./debtForm";
import type { DebtGroup, DebtLine } from "./debtTypes";

const line = (id: number, date: string, status: DebtLine["status"], outstanding: number): DebtLine => ({
  id,
  contactId: 1,
  contactName: "Rabe",
  type: "CREDIT_CLIENT",
  status,
  description: "",
  date,
  amount: outstanding,
  initial: outstanding,
  outstanding,
  paid: 0,
});

describe("settlement dialog", () => {
  // Catches: an empty field read as NaN, a total settlement shown as partial, and the two
  // dialogs' different rules for disabling the confirm button mixed up.
  it.each([
    { typed: "", scope: "ALL", partial: false, full: false, disabled: true },
    { typed: "50", scope: "ALL", partial: true, full: false, disabled: false },
    { typed: "180", scope: "ALL", partial: false, full: true, disabled: false },
    { typed: "-5", scope: "ALL", partial: false, full: false, disabled: true },
    { typed: "-5", scope: "OVERDUE", partial: false, full: false, disabled: false },
    { typed: "abc", scope: "OVERDUE", partial: false, full: false, disabled: true },
    { typed: "0", scope: "OVERDUE", partial: false, full: false, disabled: true },
  ] as const)("$typed on $scope", ({ typed, scope, partial, full, disabled }) => {
    const state = settlementState(typed, 180, scope);
    expect([state.partial, state.full, state.confirmDisabled]).toEqual([partial, full, disabled]);
  });

  // Catches: the screen's dialog listing paid debts or newest first, and equal dates reordered.
  it("lists the screen's unpaid debts oldest first, equal dates in group order", () => {
    const group: DebtGroup = {
      contactId: 1,
      contactName: "Rabe",
      initialTotal: 0,
      outstandingTotal: 0,
      paidTotal: 0,
      dailyTotal: 0,
      debts: [
        line(4, "2025-12-14T09:00:00.000Z", "PENDING", 10),
        line(3, "2025-12-13T09:00:00.000Z", "PENDING", 20),
        line(2, "2025-12-13T09:00:00.000Z", "PARTIAL", 30),
        line(1, "2025-12-10T09:00:00.000Z", "PAID", 0),
      ],
    };
    const shown = debtsShownInDialog(group, "ALL");
    expect(shown.map((d) => d.id)).toEqual([3, 2, 4]);
    expect(settlementTotal(shown)).toBe(60);
    expect(SETTLEMENT_TEXTS.ALL.totalLine(60, 3)).toBe("Total général dû :\u00a060 Ar\u00a0·\u00a03 dettes en cours");
    expect(debtsShownInDialog(group, "OVERDUE").map((d) => d.id)).toEqual([4, 3, 2, 1]);
  });

  it.each([
    [1, "1 dette"],
    [2, "2 dettes"],
  ])("%i → %s", (count, label) => expect(debtCountLabel(count)).toBe(label));
});

describe("debt form", () => {
  // Catches: a deadline sent without its day, a time sent without a date, and an edit form that
  // shows the deadline in UTC instead of the local day and time it was typed as.
  it("round-trips a deadline through the local clock", () => {
    const due = new Date(2025, 11, 20, 17, 30);
    const draft = draftOf({ ...line(1, "2025-12-14T09:00:00.000Z", "PENDING", 10), dueDate: due.toISOString() });
    expect([draft.dueDay, draft.dueTime]).toEqual(["2025-12-20", "17:30"]);
    expect(debtArgs(draft)).toMatchObject({ contactId: 1, amount: 10, dueDay: "2025-12-20", dueTime: "17:30" });
    expect(debtArgs({ ...draft, dueDay: "", amount: "x" })).toMatchObject({ dueDay: undefined, dueTime: undefined, amount: null });
  });

  // Catches: an edit form whose contact choice is empty or unnamed (the contact past the first
  // few hundred, or deleted since), so that saving drops or changes the debt's contact.
  it.each([
    { contactType: "CLIENT" as const, contactName: "Rabe", shown: "Rabe (Client)" },
    { contactType: "FOURNISSEUR" as const, contactName: "Samsung Mada", shown: "Samsung Mada (Fournisseur)" },
    { contactType: undefined, contactName: "Inconnu", shown: "Inconnu" },
  ])("an edited debt keeps its contact: $shown", ({ contactType, contactName, shown }) => {
    const draft = draftOf({ ...line(1, "2025-12-14T09:00:00.000Z", "PENDING", 10), contactId: 501, contactName, contactType });
    expect(draft.contact && contactWithType(draft.contact)).toBe(shown);
    expect(debtArgs(draft).contactId).toBe(501);
  });
});
