import { cx, formatAriary } from "../common";
import type { JournalFigures } from "./ledgerQueries";

// Stands for a figure until the figures of the journal shown arrive.
const FIGURE_PENDING = "–";

function Figure({ label, amount, tone }: { label: string; amount: number | undefined; tone: string }) {
  return (
    <article aria-label={label} className="rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm">
      <h2 className="text-xs font-black uppercase tracking-wide text-wood-muted">{label}</h2>
      <p className={cx("mt-1 text-2xl font-black", tone)}>{amount === undefined ? FIGURE_PENDING : formatAriary(amount)}</p>
    </article>
  );
}

// The three figures over the entries the journal shows (its period and its search together), as
// their own answer after the rows.
export function LedgerFigures({ figures }: { figures: JournalFigures | undefined }) {
  const net = figures?.net;
  return (
    <div className="grid gap-4 md:grid-cols-3">
      <Figure label="Recettes Totales" amount={figures?.income} tone="text-green-700" />
      <Figure label="Dépenses Totales" amount={figures?.expense} tone="text-red-600" />
      <Figure label="Solde Net" amount={net} tone={net === undefined || net >= 0 ? "text-blue-700" : "text-red-900"} />
    </div>
  );
}
