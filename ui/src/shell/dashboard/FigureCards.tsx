import { useState } from "react";
import { useLiveQuery } from "../../api";
import { cx, formatAriary, todayUtcDay } from "../../common";
import { DateField, Field } from "../../components";
import { customerDebtsBetween, dayFigures, salesBetween, stockValueAt } from "./dashboardQueries";

// One column on narrow windows, two from 768 px, all of them in a row from 1280 px.
export const DAY_GRID = "grid gap-4 grid-cols-1 md:grid-cols-2 xl:grid-cols-5";
const PERIOD_GRID = "grid gap-4 grid-cols-1 md:grid-cols-2 xl:grid-cols-4";

function DayCard({ label, amount, tone }: { label: string; amount: number | undefined; tone: string }) {
  return (
    <article aria-label={label} className="rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm">
      <h3 className="text-[11px] font-black uppercase tracking-wide text-wood-muted">{label}</h3>
      <p className={cx("mt-2 text-xl font-black", tone)} data-testid="day-figure">{formatAriary(amount ?? 0)}</p>
    </article>
  );
}

// The chosen day's figures; the stock is worth what it is worth now, whatever the day.
export function DayCards({ day }: { day: string }) {
  const figures = useLiveQuery(() => dayFigures.read(day), [day], dayFigures.tables);
  return (
    <div className={DAY_GRID}>
      <DayCard label="Ventes du Jour" amount={figures?.sales} tone="text-wood-dark" />
      <DayCard label="Bénéfice du Jour" amount={figures?.profit} tone="text-emerald-600" />
      <DayCard label="Valeur Stock du Jour" amount={figures?.stockValue} tone="text-blue-700" />
      <DayCard label="Dettes Clients du Jour" amount={figures?.customerDebts} tone="text-orange-600" />
      <DayCard label="Valeur de Tous les Stocks" amount={figures?.stockValue} tone="text-indigo-700" />
    </div>
  );
}

interface PeriodCardProps {
  label: string;
  box: string;
  // The card's figure for its two dates, and the tables it follows.
  read: (start: string, end: string) => Promise<number>;
  tables: readonly string[];
}

// Each card has its own two dates, starting at today.
function PeriodCard({ label, box, read, tables }: PeriodCardProps) {
  const [start, setStart] = useState(todayUtcDay);
  const [end, setEnd] = useState(todayUtcDay);
  const amount = useLiveQuery(() => read(start, end), [start, end], tables);
  return (
    <article aria-label={label} className="flex flex-col gap-3 rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm">
      <div className="grid grid-cols-2 gap-2">
        <Field label="Date début">
          <DateField value={start} onChange={setStart} />
        </Field>
        <Field label="Date fin">
          <DateField value={end} onChange={setEnd} />
        </Field>
      </div>
      <div className={cx("rounded-xl p-3", box)}>
        <h3 className="text-[11px] font-black uppercase tracking-wide">{label}</h3>
        <p className="mt-1 text-lg font-black" data-testid="period-figure">
          {formatAriary(amount ?? 0)}
        </p>
      </div>
    </article>
  );
}

const readSales = async (start: string, end: string) => (await salesBetween.read(start, end)).amount;
const readProfit = async (start: string, end: string) => (await salesBetween.read(start, end)).profit;
// The value at the end of the end date: the start date does not enter it.
const readStockValue = async (_start: string, end: string) => (await stockValueAt.read(end)).value;
const readDebts = async (start: string, end: string) => (await customerDebtsBetween.read(start, end)).amount;

export function PeriodCards() {
  return (
    <div className={PERIOD_GRID}>
      <PeriodCard label="Ventes entre deux dates" box="bg-emerald-50 text-emerald-800" read={readSales} tables={salesBetween.tables} />
      <PeriodCard label="Bénéfices entre deux dates" box="bg-purple-50 text-purple-800" read={readProfit} tables={salesBetween.tables} />
      <PeriodCard label="Valeur stock à la date fin" box="bg-blue-50 text-blue-800" read={readStockValue} tables={stockValueAt.tables} />
      <PeriodCard
        label="Dette clients entre deux dates"
        box="bg-orange-50 text-orange-800"
        read={readDebts}
        tables={customerDebtsBetween.tables}
      />
    </div>
  );
}
