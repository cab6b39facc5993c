import { Trash2 } from "lucide-react";
import { useLiveQuery, useSearchText } from "../api";
import { cx, formatAriary, formatDateTime } from "../common";
import { allShownTicked } from "../common/ticking";
import { RaisedButton, bodyCell, headCell, inputClass, TickAllBox, useTickedRows } from "../components";
import { NO_SALE_FOUND, REOPEN_TITLE } from "./posTexts";
import { salesFound, salesHistory } from "./queries";
import type { SalesHistoryRow } from "./types";

interface SalesHistorySectionProps {
  typed: string;
  onType: (text: string) => void;
  // Deletes those of `ids` that `search` finds, after asking; answers the sales deleted.
  onDelete: (ids: readonly number[], search: string) => Promise<number[]>;
  onReopen: (row: SalesHistoryRow) => void;
}

// The recorded sales, newest first. Sales grow without bound: the core answers the first 80 that
// the search finds. Ticks outlive searches, but "delete the ticked" counts, asks about and deletes
// only the ticked sales the search still finds.
export function SalesHistorySection({ typed, onType, onDelete, onReopen }: SalesHistorySectionProps) {
  const search = useSearchText(typed);
  const history = useLiveQuery(() => salesHistory.read(search), [search], salesHistory.tables);
  const rows = history?.rows ?? [];
  const shownIds = rows.map((row) => row.id);
  const ticks = useTickedRows(salesFound(search), [search]);

  async function remove(ids: readonly number[]) {
    ticks.tick(await onDelete(ids, search), false);
  }

  return (
    <section aria-labelledby="sales-history-title" className="flex min-h-[16rem] flex-col gap-3 rounded-3xl bg-wood-cream/95 p-4 shadow-xl">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <div>
          <h2 id="sales-history-title" className="text-base font-black text-wood-dark">
            Historique des ventes
          </h2>
          <p className="text-xs text-wood-muted">Cliquer une ligne pour modifier</p>
        </div>
        {ticks.shown.length > 0 ? (
          <RaisedButton className="inline-flex items-center gap-1.5 px-3 py-1.5 text-xs font-black" onClick={() => void remove([...ticks.ticked])}>
            <Trash2 size={14} aria-hidden="true" />
            {` Supprimer cochés (${ticks.shown.length})`}
          </RaisedButton>
        ) : null}
      </div>
      <input
        className={inputClass}
        type="search"
        aria-label="Recherche ventes"
        placeholder="Recherche : date, montant, client, mode de paiement..."
        value={typed}
        onChange={(e) => onType(e.target.value)}
      />
      <div className="min-h-0 flex-1 overflow-auto rounded-xl border border-wood-muted/20 bg-white">
        <table className="w-full border-collapse text-[13px]">
          <thead className="sticky top-0 bg-wood-brown text-wood-cream">
            <tr>
              <th className={headCell}>
                <TickAllBox checked={allShownTicked(shownIds, ticks.ticked)} onChange={(on) => void ticks.tickEveryShown(on)} />
              </th>
              <th className={headCell}>Date</th>
              <th className={headCell}>Client</th>
              <th className={headCell}>Paiement</th>
              <th className={headCell}>Montant</th>
              <th className={headCell}>Action</th>
            </tr>
          </thead>
          <tbody>
            {history !== undefined && rows.length === 0 ? (
              <tr>
                <td className={cx(bodyCell, "py-6 text-center font-bold text-wood-muted")} colSpan={6}>
                  {NO_SALE_FOUND}
                </td>
              </tr>
            ) : null}
            {rows.map((row) => (
              <tr
                key={row.id}
                title={REOPEN_TITLE}
                onClick={() => onReopen(row)}
                className="cursor-pointer border-b border-wood-soft odd:bg-white even:bg-wood-cream hover:bg-rosewood-light/15"
              >
                <td className={bodyCell} onClick={(e) => e.stopPropagation()}>
                  <input
                    type="checkbox"
                    aria-label={`Cocher la vente ${row.id}`}
                    checked={ticks.ticked.has(row.id)}
                    onChange={(e) => ticks.tick([row.id], e.target.checked)}
                  />
                </td>
                <td className={cx(bodyCell, "whitespace-nowrap")}>{formatDateTime(row.date)}</td>
                <td className={bodyCell}>{row.customerLabel}</td>
                <td className={cx(bodyCell, "whitespace-nowrap text-xs font-black")}>{row.paymentLabel}</td>
                <td className={cx(bodyCell, "whitespace-nowrap font-bold")}>{formatAriary(row.totalAmount)}</td>
                <td className={bodyCell} onClick={(e) => e.stopPropagation()}>
                  <RaisedButton className="inline-flex items-center gap-1 px-2 py-1 text-xs font-black" onClick={() => void remove([row.id])}>
                    <Trash2 size={12} aria-hidden="true" />
                    {" Suppr."}
                  </RaisedButton>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
