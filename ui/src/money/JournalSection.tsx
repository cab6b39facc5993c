import { FileText, Trash2 } from "lucide-react";
import { errorText } from "../api";
import { askConfirmation, cx, formatDateTime, showMessage } from "../common";
import { RaisedButton, VirtualTableBody, bodyCell, headCell, inputClass, stripedRow, TickAllBox, useTickedRows } from "../components";
import { EMPTY_JOURNAL, NO_TICKED_ENTRY, deletionConfirmation, signedAmount } from "./accountingTexts";
import { deleteLedgerEntries, shownEntries, type JournalFilter, type JournalList, type LedgerEntry } from "./ledgerQueries";

const COLUMNS = 6;
const ROW_HEIGHT = 40;

interface JournalSectionProps {
  list: JournalList;
  filter: JournalFilter;
  typed: string;
  onType: (text: string) => void;
  onPrint: () => void;
}

// Asks, then deletes those of `ids` that the journal shows; answers whether it went ahead.
async function deleteShown(filter: JournalFilter, ids: readonly number[]): Promise<boolean> {
  try {
    const shown = ids.length ? await shownEntries(filter).read(ids) : [];
    if (shown.length === 0) {
      void showMessage(NO_TICKED_ENTRY);
      return false;
    }
    if (!(await askConfirmation(deletionConfirmation(shown.length)))) return false;
    await deleteLedgerEntries(filter, shown);
    return true;
  } catch (error) {
    // A store failure shows nothing: the journal stays as it was.
    console.error(`Suppression d'opérations impossible : ${errorText(error)}`);
    return false;
  }
}

// Every entry of the period that the search finds, newest first. The ledger grows without bound:
// the table draws the rows in view, and the core answers them first, then the figures over every
// match (the head box ticks every entry shown, so it waits for their count).
export function JournalSection({ list, filter, typed, onType, onPrint }: JournalSectionProps) {
  const ticks = useTickedRows(shownEntries(filter), [filter.period, filter.search]);
  const ticked = ticks.shown.length;
  const entriesShown = list.figures?.matchCount ?? 0;
  const headTicked = entriesShown > 0 && ticked === entriesShown;

  async function deleteTicked() {
    if (await deleteShown(filter, [...ticks.ticked])) ticks.tick([...ticks.ticked], false);
  }

  async function deleteOne(entry: LedgerEntry) {
    if (await deleteShown(filter, [entry.id])) ticks.tick([entry.id], false);
  }

  return (
    <section aria-labelledby="journal-title" className="rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm">
      <div className="mb-3 flex flex-wrap items-center justify-between gap-3">
        <h2 id="journal-title" className="text-sm font-black uppercase tracking-wide text-rosewood">
          Journal des Opérations
        </h2>
        <div className="flex flex-wrap gap-2">
          {ticked > 0 ? (
            <RaisedButton className="flex items-center gap-1 px-3 py-1.5 text-xs font-black" onClick={() => void deleteTicked()}>
              <Trash2 size={14} aria-hidden="true" /> Supprimer cochés ({ticked})
            </RaisedButton>
          ) : null}
          <RaisedButton look="light" className="flex items-center gap-1 px-3 py-1.5 text-xs font-black" onClick={onPrint}>
            <FileText size={14} aria-hidden="true" /> Générer PDF affiché
          </RaisedButton>
        </div>
      </div>
      <input
        className={cx(inputClass, "mb-3")}
        type="search"
        aria-label="Recherche journal"
        placeholder="Recherche instantanée : date, libellé, catégorie, montant..."
        value={typed}
        onChange={(e) => onType(e.target.value)}
      />
      <div className="overflow-x-auto">
        <table className="w-full min-w-[760px] border-collapse text-[13px]">
          <thead className="sticky top-0 z-10 bg-wood-brown text-wood-cream">
            <tr>
              <th className={cx(headCell, "w-8")}>
                <TickAllBox checked={headTicked} onChange={(on) => void ticks.tickEveryShown(on)} />
              </th>
              <th className={headCell}>Date</th>
              <th className={headCell}>Catégorie</th>
              <th className={headCell}>Libellé</th>
              <th className={cx(headCell, "text-right")}>Montant</th>
              <th className={headCell}>Action</th>
            </tr>
          </thead>
          <VirtualTableBody
            list={list}
            columns={COLUMNS}
            estimatedRowHeight={ROW_HEIGHT}
            rowClassName={stripedRow}
            empty={<p className="py-6 text-center text-wood-muted">{EMPTY_JOURNAL}</p>}
            renderCells={(entry) => (
              <>
                <td className={bodyCell}>
                  <input
                    type="checkbox"
                    aria-label={`Cocher l'opération ${entry.description ?? ""} du ${formatDateTime(entry.date)}`}
                    checked={ticks.ticked.has(entry.id)}
                    onChange={(e) => ticks.tick([entry.id], e.target.checked)}
                  />
                </td>
                <td className={cx(bodyCell, "whitespace-nowrap")}>{formatDateTime(entry.date)}</td>
                <td className={bodyCell}>
                  <span className="rounded-full bg-wood-soft px-2 py-0.5 text-[11px] font-black uppercase text-rosewood">{entry.category}</span>
                </td>
                <td className={bodyCell}>{entry.description}</td>
                <td
                  className={cx(bodyCell, "whitespace-nowrap text-right font-black", entry.type === "RECETTE" ? "text-green-700" : "text-red-600")}
                  data-testid="journal-amount"
                >
                  {signedAmount(entry)}
                </td>
                <td className={bodyCell}>
                  <RaisedButton className="flex items-center gap-1 px-2 py-1 text-xs font-black" onClick={() => void deleteOne(entry)}>
                    <Trash2 size={12} aria-hidden="true" /> Suppr.
                  </RaisedButton>
                </td>
              </>
            )}
          />
        </table>
      </div>
    </section>
  );
}
