import { cx, formatAriary } from "../common";
import type { JournalAnswer } from "./ledgerQueries";

function Figure({ label, amount, tone }: { label: string; amount: number; tone: string }) {
  return (
    <article aria-label={label} className="rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm">
      <h2 className="text-xs font-black uppercase tracking-wide text-wood-muted">{label}</h2>
      <p className={cx("mt-1 text-2xl font-black", tone)}>{formatAriary(amount)}</p>
    </article>
  );
}

// The three figures over the entries the journal shows (its period and its search together).
export function LedgerFigures({ answer }: { answer: JournalAnswer | undefined }) {
  const net = answer?.net ?? 0;
  return (
    <div className="grid gap-4 md:grid-cols-3">
      <Figure label="Recettes Totales" amount={answer?.income ?? 0} tone="text-green-700" />
      <Figure label="Dépenses Totales" amount={answer?.expense ?? 0} tone="text-red-600" />
      <Figure label="Solde Net" amount={net} tone={net >= 0 ? "text-blue-700" : "text-red-900"} />
    </div>
  );
}
