import { useState } from "react";
import { AlertTriangle } from "lucide-react";
import { errorText, useLiveQuery } from "../api";
import { formatAriary } from "../common";
import { useMinuteTick } from "../shell/minuteTick";
import { reportActionFailure } from "../stock/actionErrors";
import { SettlementDialog } from "./SettlementDialog";
import { BANNER_NOTICE, SETTLEMENT_FAILED, SETTLE_BUTTON, debtCountLabel } from "./debtTexts";
import { overdueGroup, overdueLines } from "./debtQueries";
import type { DebtGroup, OverdueLine } from "./debtTypes";

// A banner that cannot be worked out shows no line until the next change or minute.
async function readLines(): Promise<OverdueLine[]> {
  try {
    return await overdueLines.read();
  } catch (error) {
    console.error(`Bandeau des dettes en retard : ${errorText(error)}`);
    return [];
  }
}

// One red line per contact whose debts are past their deadline, on every screen, worked out
// again at every change of debts or contacts and at every minute tick.
export function OverdueBanner() {
  const tick = useMinuteTick();
  const lines = useLiveQuery(readLines, [tick], overdueLines.tables) ?? [];
  const [settling, setSettling] = useState<DebtGroup | null>(null);
  // The dialog remembers the last accounting choice made in it.
  const [addToAccounting, setAddToAccounting] = useState(true);

  async function open(line: OverdueLine) {
    try {
      const group = await overdueGroup(line.contactId);
      if (group) setSettling(group);
    } catch (error) {
      reportActionFailure(error, SETTLEMENT_FAILED);
    }
  }

  if (lines.length === 0 && !settling) return null;
  return (
    <div role="region" aria-label="Dettes en retard" className="flex flex-col">
      {lines.map((line) => (
        <div
          key={line.contactId}
          data-testid="overdue-line"
          className="flex flex-wrap items-center justify-between gap-2 border-b border-red-900/40 bg-red-700 px-4 py-1.5 text-xs text-white"
        >
          <p className="flex flex-wrap items-center gap-1.5">
            <AlertTriangle size={16} aria-hidden="true" className="animate-pulse" />
            <span className="font-black">MESSAGE IMPORTANT :</span>
            <mark className="rounded bg-yellow-300 px-1 font-black text-red-900">{line.contactName}</mark>
            <span className="font-bold">{line.firstDebtType === "CREDIT_CLIENT" ? "NOUS DOIT" : "NOUS DEVONS"}</span>
            <span className="font-black underline">{formatAriary(line.total)}</span>
            <span>({debtCountLabel(line.debtCount)})</span>
          </p>
          <div className="flex items-center gap-3">
            <span className="text-[11px] italic opacity-90">{BANNER_NOTICE}</span>
            <button
              type="button"
              onClick={() => void open(line)}
              className="rounded-lg bg-white px-3 py-1 text-[11px] font-black text-red-700 shadow hover:bg-red-50"
            >
              {SETTLE_BUTTON}
            </button>
          </div>
        </div>
      ))}
      {settling ? (
        <SettlementDialog
          group={settling}
          scope="OVERDUE"
          addToAccounting={addToAccounting}
          onAccountingChange={setAddToAccounting}
          onClose={() => setSettling(null)}
        />
      ) : null}
    </div>
  );
}
