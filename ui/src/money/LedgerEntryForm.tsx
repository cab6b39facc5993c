import type { FormEvent } from "react";
import { errorText, isUserRefusal, invoke } from "../api";
import { askConfirmation, cx, showMessage } from "../common";
import { Field, RaisedButton, inputClass } from "../components";
import { CONFIRM_ENTRY, CONFIRM_OUTSIDE_SESSION, ENTRY_TYPES } from "./accountingTexts";
import { addLedgerEntry, type LedgerType } from "./ledgerQueries";
import { afterSaving, checkEntry, type EntryFields } from "./manualEntry";

interface LedgerEntryFormProps {
  // Held by the screen, so that closing and opening the form again keeps what was typed.
  fields: EntryFields;
  onChange: (fields: EntryFields) => void;
  onSaved: () => void;
}

// An expense or an exceptional income recorded by hand. The browser does not submit the form
// while the amount or the category is empty; the rest is checked before any question is asked.
export function LedgerEntryForm({ fields, onChange, onSaved }: LedgerEntryFormProps) {
  const set = (change: Partial<EntryFields>) => onChange({ ...fields, ...change });

  async function submit(event: FormEvent) {
    event.preventDefault();
    const checked = checkEntry(fields);
    if (!checked.ok) {
      void showMessage(checked.message);
      return;
    }
    if (!(await askConfirmation(CONFIRM_ENTRY))) return;
    try {
      const open = await invoke<unknown>("current_shift");
      if (!open && !(await askConfirmation(CONFIRM_OUTSIDE_SESSION))) return;
      await addLedgerEntry(checked.entry);
    } catch (error) {
      // A refusal of the core is the user's to read; a store failure leaves the form as it is.
      if (isUserRefusal(error)) void showMessage(error.message);
      else console.error(`Enregistrement de l'opération impossible : ${errorText(error)}`);
      return;
    }
    onChange(afterSaving(fields));
    onSaved();
  }

  return (
    <form
      aria-labelledby="ledger-entry-title"
      className="rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm"
      onSubmit={(event) => void submit(event)}
    >
      <h2 id="ledger-entry-title" className="mb-3 text-sm font-black uppercase tracking-wide text-rosewood">
        Nouvelle Transaction Financière
      </h2>
      <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-4">
        <Field label="Type">
          <select className={inputClass} value={fields.type} onChange={(e) => set({ type: e.target.value as LedgerType })}>
            {ENTRY_TYPES.map((type) => (
              <option key={type.value} value={type.value}>
                {type.label}
              </option>
            ))}
          </select>
        </Field>
        <Field label="Montant (Ar)">
          <input
            className={inputClass}
            type="number"
            step="any"
            required
            placeholder="0"
            value={fields.amount}
            onChange={(e) => set({ amount: e.target.value })}
          />
        </Field>
        <Field label="Catégorie">
          <input
            className={inputClass}
            required
            placeholder="Ex: Transport, Loyer, Bonus"
            value={fields.category}
            onChange={(e) => set({ category: e.target.value })}
          />
        </Field>
        <Field label="Libellé / Description">
          <input
            className={inputClass}
            placeholder="Détails de l'opération"
            value={fields.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </Field>
      </div>
      <div className="mt-3 flex justify-end">
        <RaisedButton type="submit" className={cx("px-4 py-2 text-sm font-black")}>
          Enregistrer
        </RaisedButton>
      </div>
    </form>
  );
}
