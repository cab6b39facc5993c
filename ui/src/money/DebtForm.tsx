import type { FormEvent } from "react";
import { DateField, Field, RaisedButton, SearchChoice, TimeField, inputClass } from "../components";
import { contactWithType, everyContact } from "./contactChoices";
import type { DebtContact, DebtDraft } from "./debtForm";
import { DEADLINE_NOTICE } from "./debtTexts";
import type { CreditType } from "./debtTypes";

interface DebtFormProps {
  draft: DebtDraft;
  editing: boolean;
  onChange: (draft: DebtDraft) => void;
  onSubmit: () => void;
}

export function DebtForm({ draft, editing, onChange, onSubmit }: DebtFormProps) {
  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    onSubmit();
  }
  const set = (change: Partial<DebtDraft>) => onChange({ ...draft, ...change });

  return (
    <form onSubmit={submit} className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl" aria-label="Formulaire de dette">
      <h2 className="mb-4 text-base font-black text-wood-dark">{editing ? "Modifier la dette" : "Enregistrer une dette"}</h2>
      <div className="grid gap-4 md:grid-cols-3">
        {/* required: the browser keeps the form from submitting without a contact or an amount. */}
        <SearchChoice<DebtContact>
          label="Contact"
          noneText="-- Choisir un contact --"
          source={everyContact}
          entryText={contactWithType}
          chosen={draft.contact}
          onChoose={(contact) => set({ contact })}
          required
        />
        <Field label="Type de Dette">
          <select value={draft.type} onChange={(e) => set({ type: e.target.value as CreditType })} className={inputClass}>
            <option value="CREDIT_CLIENT">Dette Client (À nous)</option>
            <option value="CREDIT_FOURNISSEUR">Dette Fournisseur (Payable)</option>
          </select>
        </Field>
        <Field label="Montant (Ar)">
          <input
            type="number"
            required
            step="any"
            placeholder="0"
            value={draft.amount}
            onChange={(e) => set({ amount: e.target.value })}
            className={inputClass}
          />
        </Field>
        <Field label="Commentaire">
          <input
            type="text"
            placeholder="Ex: Facture #88"
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
            className={inputClass}
          />
        </Field>
        <Field label="Échéance (Date)">
          <DateField value={draft.dueDay} onChange={(dueDay) => set({ dueDay })} />
        </Field>
        <Field label="Heure Limite">
          <TimeField value={draft.dueTime} onChange={(dueTime) => set({ dueTime })} />
        </Field>
      </div>
      <p className="mt-4 rounded-xl border border-red-300 bg-red-50 p-3 text-xs font-black text-red-700">{DEADLINE_NOTICE}</p>
      <div className="mt-5 flex justify-end">
        <RaisedButton type="submit" className="px-5 py-2.5 text-sm font-black">
          {editing ? "Mettre à jour" : "Enregistrer Dette"}
        </RaisedButton>
      </div>
    </form>
  );
}
