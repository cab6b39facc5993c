import { useState } from "react";
import { FileText, Plus } from "lucide-react";
import { errorText, isUserRefusal, saveDocument, useSearchText, useWindowedList, type RowsFirstAnswer } from "../api";
import { cx, showMessage } from "../common";
import { RaisedButton } from "../components";
import { NOTHING_TO_PRINT, PERIODS, PRINT_FAILED } from "./accountingTexts";
import { JournalSection } from "./JournalSection";
import { LedgerEntryForm } from "./LedgerEntryForm";
import { LedgerFigures } from "./LedgerFigures";
import { journal, journalFigures, type JournalFigures, type JournalFilter, type JournalPeriod, type LedgerEntry } from "./ledgerQueries";
import { EMPTY_ENTRY, type EntryFields } from "./manualEntry";

// The shop's journal of money in and out: its figures for a period, the entries recorded by hand,
// and the journal itself with its search, its deletions and its PDF.
export default function AccountingScreen() {
  const [period, setPeriod] = useState<JournalPeriod>("daily");
  const [typed, setTyped] = useState("");
  const search = useSearchText(typed);
  const filter: JournalFilter = { period, search };
  const [formOpen, setFormOpen] = useState(false);
  const [fields, setFields] = useState<EntryFields>(EMPTY_ENTRY);
  const list = useWindowedList<LedgerEntry, RowsFirstAnswer<LedgerEntry>, JournalFigures>(
    (window) => journal.read(filter, window),
    [period, search],
    journal.tables,
    { read: () => journalFigures.read(filter), tables: journalFigures.tables },
  );

  async function printJournal() {
    if (list.answer !== undefined && list.answer.rows.length === 0 && !list.answer.more) {
      void showMessage(NOTHING_TO_PRINT);
      return;
    }
    try {
      await saveDocument("journal_document", filter);
    } catch (error) {
      if (isUserRefusal(error)) {
        void showMessage(error.message);
        return;
      }
      console.error(`${PRINT_FAILED} ${errorText(error)}`);
      void showMessage(PRINT_FAILED);
    }
  }

  return (
    <div className="flex flex-col gap-5">
      <header className="flex flex-wrap items-end justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <p className="text-xs font-bold uppercase tracking-widest text-rosewood-light">Comptabilité générale</p>
          <h1 className="text-2xl font-black tracking-wide text-wood-dark">Journal des recettes, dépenses et bénéfices</h1>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <div role="group" aria-label="Période" className="flex rounded-xl bg-white/70 p-1">
            {PERIODS.map((choice) => (
              <button
                key={choice.value}
                type="button"
                aria-pressed={period === choice.value}
                className={cx(
                  "rounded-lg px-3 py-1.5 text-xs font-black",
                  period === choice.value ? "bg-wood-brown text-wood-cream" : "text-wood-dark hover:bg-wood-soft",
                )}
                onClick={() => setPeriod(choice.value)}
              >
                {choice.label}
              </button>
            ))}
          </div>
          <RaisedButton look="light" className="flex items-center gap-1 px-3 py-2 text-sm font-bold" onClick={() => void printJournal()}>
            <FileText size={16} aria-hidden="true" /> PDF journal
          </RaisedButton>
          <RaisedButton className="flex items-center gap-1 px-3 py-2 text-sm font-bold" aria-expanded={formOpen} onClick={() => setFormOpen(!formOpen)}>
            {formOpen ? (
              "Annuler"
            ) : (
              <>
                <Plus size={16} aria-hidden="true" /> Frais / Dépense
              </>
            )}
          </RaisedButton>
        </div>
      </header>
      <LedgerFigures figures={list.figures} />
      {formOpen ? <LedgerEntryForm fields={fields} onChange={setFields} onSaved={() => setFormOpen(false)} /> : null}
      <JournalSection list={list} filter={filter} typed={typed} onType={setTyped} onPrint={() => void printJournal()} />
    </div>
  );
}
