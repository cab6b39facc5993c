import { cx, formatAriary, formatDateTime } from "../common";
import { DueDate } from "./DueDate";
import { SETTLE_BUTTON, debtCountLabel, quoted, statusBadge } from "./debtTexts";
import type { DebtGroup, DebtLine } from "./debtTypes";

const head = "px-3 py-1.5 text-left text-[10px] font-black uppercase tracking-wide";
const cell = "px-3 py-1.5 align-top";

interface DebtGroupBlockProps {
  group: DebtGroup;
  now: number;
  onSettle: (group: DebtGroup) => void;
}

function PaidSoFar({ debt }: { debt: DebtLine }) {
  if (!(debt.paid > 0)) return <>—</>;
  const last = debt.lastPayment;
  return (
    <div>
      <div className="font-bold text-green-700">{formatAriary(debt.paid)}</div>
      {last ? <div className="text-[11px] text-wood-muted">le {formatDateTime(last.paymentDate)}</div> : null}
      {last?.reason ? <div className="text-[11px] italic text-wood-muted">Motif : {last.reason}</div> : null}
    </div>
  );
}

// The next payment expected: the date the last payment named, else the debt's own deadline.
function NextPayment({ debt, now }: { debt: DebtLine; now: number }) {
  const next = debt.lastPayment?.nextDueDate;
  if (next) return <DueDate date={next} alert now={now} restClassName="font-bold text-amber-600" />;
  if (debt.dueDate && debt.status !== "PAID") return <DueDate date={debt.dueDate} alert now={now} pulse={false} />;
  return <>—</>;
}

// One contact's debts with its figures; the settlement covers the total of all of them.
export function DebtGroupBlock({ group, now, onSettle }: DebtGroupBlockProps) {
  const first = group.debts[0];
  const customerFirst = first?.type === "CREDIT_CLIENT";
  const owing = group.outstandingTotal > 0;
  return (
    <article aria-label={`Dettes de ${group.contactName}`} className="mb-4 overflow-hidden rounded-2xl border border-rosewood/20 bg-white">
      <div className="flex flex-wrap items-center justify-between gap-4 bg-wood-soft px-4 py-3">
        <div>
          <h3 className="text-base font-black text-wood-dark">{group.contactName}</h3>
          <p className="text-xs text-wood-muted">{debtCountLabel(group.debts.length)}</p>
        </div>
        <div className="flex flex-wrap items-center gap-5 text-xs">
          <div>
            <div className="font-bold uppercase text-wood-muted">Déjà payé</div>
            <div className="text-sm font-black text-green-700">{formatAriary(group.paidTotal)}</div>
          </div>
          <div>
            <div className="font-bold uppercase text-wood-muted">Total dette journalière</div>
            <div className="text-sm font-black text-amber-600">{formatAriary(group.dailyTotal)}</div>
          </div>
          <div>
            <div className="font-bold uppercase text-wood-muted">Total général de dette</div>
            <div className={cx("text-lg font-black", owing ? "text-red-600" : "text-green-700")} data-testid="group-total">
              {formatAriary(group.outstandingTotal)}
            </div>
            <div className="text-[11px] text-wood-muted">
              sur {formatAriary(group.initialTotal)} total historique — règlement basé sur le total général
            </div>
          </div>
          {owing ? (
            <button
              type="button"
              onClick={() => onSettle(group)}
              className={cx("rounded-xl px-4 py-2 text-xs font-black text-white shadow", customerFirst ? "bg-red-600 hover:bg-red-700" : "bg-green-600 hover:bg-green-700")}
            >
              {SETTLE_BUTTON}
            </button>
          ) : (
            <span className="rounded-full bg-green-100 px-3 py-1 text-xs font-black text-green-800"> Tout réglé</span>
          )}
        </div>
      </div>
      <div className="overflow-x-auto">
        <table className="w-full min-w-[860px] border-collapse text-[12px]">
          <thead className="bg-wood-brown/90 text-wood-cream">
            <tr>
              <th className={head}>Date</th>
              <th className={head}>Référence</th>
              <th className={head}>Montant initial</th>
              <th className={head}>Déjà payé</th>
              <th className={head}>Reste à payer</th>
              <th className={head}>Prochain règlement</th>
              <th className={head}>Statut</th>
            </tr>
          </thead>
          <tbody>
            {group.debts.map((debt) => {
              const badge = statusBadge(debt.status);
              return (
                <tr key={debt.id} className="border-b border-wood-soft">
                  <td className={cx(cell, "whitespace-nowrap")}>{formatDateTime(debt.date)}</td>
                  <td className={cx(cell, "italic")}>{quoted(debt.description, "—")}</td>
                  <td className={cx(cell, "whitespace-nowrap")}>{formatAriary(debt.initial)}</td>
                  <td className={cell}>
                    <PaidSoFar debt={debt} />
                  </td>
                  <td className={cx(cell, "whitespace-nowrap font-black", debt.outstanding > 0 ? "text-red-600" : "text-green-700")}>
                    {formatAriary(debt.outstanding)}
                  </td>
                  <td className={cell}>
                    <NextPayment debt={debt} now={now} />
                  </td>
                  <td className={cell}>
                    <span className={cx("rounded-full px-2 py-0.5 text-[10px] font-black", badge.className)}>{badge.label}</span>
                  </td>
                </tr>
              );
            })}
          </tbody>
          {group.debts.length > 1 ? (
            <tfoot className="bg-wood-soft font-black">
              <tr>
                <td className={cell} colSpan={2}>
                  TOTAL CLIENT
                </td>
                <td className={cell}>{formatAriary(group.initialTotal)}</td>
                <td className={cx(cell, "text-green-700")}>{formatAriary(group.paidTotal)}</td>
                <td className={cx(cell, "text-red-600")}>{formatAriary(group.outstandingTotal)}</td>
                <td className={cell} colSpan={2} />
              </tr>
            </tfoot>
          ) : null}
        </table>
      </div>
    </article>
  );
}
