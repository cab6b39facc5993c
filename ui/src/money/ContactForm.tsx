import type { FormEvent } from "react";
import { Field } from "../components/Field";
import { inputClass } from "../components/inputStyle";
import { RaisedButton } from "../components/RaisedButton";
import type { ContactType } from "./types";

export interface ContactDraft {
  name: string;
  type: ContactType;
  phone: string;
  address: string;
}

export const EMPTY_DRAFT: ContactDraft = { name: "", type: "CLIENT", phone: "", address: "" };

interface ContactFormProps {
  draft: ContactDraft;
  editing: boolean;
  onChange: (draft: ContactDraft) => void;
  onSubmit: () => void;
}

export function ContactForm({ draft, editing, onChange, onSubmit }: ContactFormProps) {
  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    onSubmit();
  }
  const set = (change: Partial<ContactDraft>) => onChange({ ...draft, ...change });

  return (
    <form onSubmit={submit} className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <h2 className="mb-4 text-base font-black text-wood-dark">
        {editing ? "Modifier le contact" : "Ajouter un nouveau contact"}
      </h2>
      <div className="grid gap-4 md:grid-cols-2">
        <Field label="Nom / Raison Sociale">
          {/* required: the browser keeps the form from submitting while the name is empty. */}
          <input
            type="text"
            required
            value={draft.name}
            placeholder="Ex: Fournisseur Samsung / Apple / Dell"
            onChange={(event) => set({ name: event.target.value })}
            className={inputClass}
          />
        </Field>
        <Field label="Type de Contact">
          <select
            value={draft.type}
            onChange={(event) => set({ type: event.target.value === "FOURNISSEUR" ? "FOURNISSEUR" : "CLIENT" })}
            className={inputClass}
          >
            <option value="CLIENT">Client</option>
            <option value="FOURNISSEUR">Fournisseur</option>
          </select>
        </Field>
        <Field label="Téléphone">
          <input
            type="text"
            value={draft.phone}
            placeholder="03X XX XXX XX"
            onChange={(event) => set({ phone: event.target.value })}
            className={inputClass}
          />
        </Field>
        <Field label="Adresse">
          <input
            type="text"
            value={draft.address}
            placeholder="Ex: Anosibe"
            onChange={(event) => set({ address: event.target.value })}
            className={inputClass}
          />
        </Field>
      </div>
      <div className="mt-5 flex justify-end">
        <RaisedButton type="submit" className="px-5 py-2.5 text-sm font-black">
          {editing ? "Mettre à jour" : "Enregistrer le Contact"}
        </RaisedButton>
      </div>
    </form>
  );
}
