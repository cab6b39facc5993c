import { useState, type FormEvent } from "react";
import { invoke } from "../api";
import { DEFAULT_CATEGORY, todayUtcDay } from "../common";
import { DateField, Field, RaisedButton, SearchChoice, inputClass } from "../components";
import { reportActionFailure } from "./actionErrors";
import { productChoices } from "./queries";
import type { Product } from "./types";

interface CountFields {
  productName: string;
  category: string;
  theoreticalQty: string;
  physicalQty: string;
  comment: string;
}

// After a save the form is ready for the next product; the day stays as chosen.
const NEXT_COUNT: CountFields = { productName: "", category: DEFAULT_CATEGORY, theoreticalQty: "0", physicalQty: "", comment: "" };

// One physical count. A product of the stock may be chosen to copy its name, category and the
// stock the application expects; the line keeps those texts and no link to the product.
export function ManualCountForm() {
  const [day, setDay] = useState(todayUtcDay);
  const [fields, setFields] = useState<CountFields>(NEXT_COUNT);
  const [chosen, setChosen] = useState<Product | undefined>(undefined);
  const [saving, setSaving] = useState(false);
  const change = (part: Partial<CountFields>) => setFields((current) => ({ ...current, ...part }));

  function choose(product: Product | undefined) {
    setChosen(product);
    if (!product) return;
    change({
      productName: product.name,
      category: product.category || DEFAULT_CATEGORY,
      theoreticalQty: String(product.currentStock ?? 0),
    });
  }

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    setSaving(true);
    try {
      // No question before, no message after: counting is quick work.
      const saved = fields;
      await invoke("add_manual_count", { day, ...saved });
      // What was typed while the count was being saved is the next count: it stays.
      setFields((current) => (current === saved ? NEXT_COUNT : current));
      setChosen(undefined);
    } catch (error) {
      reportActionFailure(error, "L'enregistrement de l'inventaire a échoué.");
    } finally {
      setSaving(false);
    }
  }

  return (
    <form onSubmit={submit} aria-label="Saisie inventaire manuel" className="flex flex-col gap-3 rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
      <h2 className="text-sm font-black uppercase tracking-wide text-rosewood">Saisie inventaire manuel</h2>
      <SearchChoice
        source={productChoices}
        label="Produit existant"
        noneText="Choisir un produit existant ou saisir manuellement"
        entryText={(p) => `${p.name} — stock app : ${p.currentStock ?? 0}`}
        chosen={chosen}
        onChoose={choose}
      />
      <Field label="Date">
        <DateField value={day} onChange={setDay} />
      </Field>
      <Field label="Nom du produit">
        <input
          className={inputClass}
          required
          placeholder="Nom du produit"
          value={fields.productName}
          onChange={(e) => change({ productName: e.target.value })}
        />
      </Field>
      <Field label="Catégorie">
        <input className={inputClass} placeholder="Catégorie" value={fields.category} onChange={(e) => change({ category: e.target.value })} />
      </Field>
      <div className="grid grid-cols-2 gap-3">
        <Field label="Stock théorique">
          <input
            className={inputClass}
            type="number"
            step="any"
            placeholder="Stock théorique"
            value={fields.theoreticalQty}
            onChange={(e) => change({ theoreticalQty: e.target.value })}
          />
        </Field>
        <Field label="Stock physique">
          <input
            className={inputClass}
            type="number"
            step="any"
            required
            placeholder="Stock physique"
            value={fields.physicalQty}
            onChange={(e) => change({ physicalQty: e.target.value })}
          />
        </Field>
      </div>
      <Field label="Commentaire / observation">
        <textarea
          className={inputClass}
          rows={3}
          placeholder="Commentaire / observation"
          value={fields.comment}
          onChange={(e) => change({ comment: e.target.value })}
        />
      </Field>
      <RaisedButton type="submit" className="px-4 py-2 text-sm font-bold" disabled={saving}>
        Enregistrer l'inventaire
      </RaisedButton>
    </form>
  );
}
