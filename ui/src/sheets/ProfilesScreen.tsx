import { useState } from "react";
import { RaisedButton } from "../components";
import { reportActionFailure } from "../stock/actionErrors";
import { SheetForm } from "./SheetForm";
import { SheetList } from "./SheetList";
import { sheetRecord } from "./sheetQueries";
import type { ProductSheet } from "./types";

// The form's content: a new sheet or a stored one read whole. Each opening gets its own key, so
// the form always starts from it.
interface OpenForm {
  key: number;
  sheet: ProductSheet | undefined;
}

// Sales presentations of products, kept apart from the stock, with their PDF sheet and their
// advertising picture.
export default function ProfilesScreen() {
  const [form, setForm] = useState<OpenForm | undefined>(undefined);
  const open = (sheet: ProductSheet | undefined) => setForm((current) => ({ key: (current?.key ?? 0) + 1, sheet }));

  async function edit(row: ProductSheet) {
    try {
      // The list's row has no picture: the form gets the sheet whole.
      const sheet = await sheetRecord.read(row.id);
      if (sheet) open(sheet);
    } catch (error) {
      reportActionFailure(error, "La fiche produit n'a pas pu être ouverte.");
    }
  }

  return (
    <div className="flex flex-col gap-5">
      <header className="flex flex-wrap items-end justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <p className="text-xs font-bold uppercase tracking-widest text-rosewood-light">Présentation client et publicité</p>
          <h1 className="text-2xl font-black tracking-wide text-wood-dark">FICHES PRODUITS KORALIS</h1>
          <p className="mt-1 text-sm text-wood-muted">Créez une fiche commerciale avec image compressée, caractéristiques, PDF et JPG publicitaire.</p>
        </div>
        <RaisedButton className="px-4 py-2 text-sm font-bold" aria-pressed={form !== undefined} onClick={() => (form ? setForm(undefined) : open(undefined))}>
          {form ? "Fermer" : "Nouvelle fiche"}
        </RaisedButton>
      </header>
      {form ? <SheetForm key={form.key} sheet={form.sheet} onClose={() => setForm(undefined)} /> : null}
      <SheetList onEdit={(sheet) => void edit(sheet)} />
    </div>
  );
}
