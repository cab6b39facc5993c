import { useState, type FormEvent } from "react";
import { invoke } from "../api";
import { askConfirmation, formatAriary, showMessage, todayUtcDay, type UnitHolder } from "../common";
import { DateField, Field, RaisedButton } from "../components";
import { reportActionFailure } from "./actionErrors";
import { inputClass } from "../components/inputStyle";
import { DescriptiveFields, PriceFields, UnitFields } from "./ProductFieldsGrid";
import { EMPTY_PRODUCT_FIELDS, fieldNumber, productFieldArgs, type ProductFields } from "./productForm";
import { ENTRY_CONFIRMATION } from "./stockTexts";

interface ProductEntryFormProps {
  freeUnits: readonly UnitHolder[];
  // The margin of the whole stock, which the form shows beside the entry's own.
  stockMargin: number;
  onClose: () => void;
}

interface EntryAnswer {
  message?: string;
}

// New goods: a new product, or a replenishment of the product with that name (ignoring case),
// told apart by the core when the entry is saved.
export function ProductEntryForm({ freeUnits, stockMargin, onClose }: ProductEntryFormProps) {
  const [entryDay, setEntryDay] = useState(todayUtcDay);
  const [quantity, setQuantity] = useState("");
  const [fields, setFields] = useState<ProductFields>(EMPTY_PRODUCT_FIELDS);
  const [saving, setSaving] = useState(false);
  const change = (part: Partial<ProductFields>) => setFields((current) => ({ ...current, ...part }));

  const formMargin = (fieldNumber(fields.sellPrice) - fieldNumber(fields.buyPrice)) * fieldNumber(quantity);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    if (!(await askConfirmation(ENTRY_CONFIRMATION))) return;
    setSaving(true);
    try {
      const answer = await invoke<EntryAnswer>("enter_product", { ...productFieldArgs(fields), entryDay, quantity });
      if (answer.message) void showMessage(answer.message);
      onClose();
    } catch (error) {
      reportActionFailure(error, "L'enregistrement du produit a échoué.");
    } finally {
      setSaving(false);
    }
  }

  return (
    <form
      onSubmit={submit}
      aria-label="Nouveau matériel / Approvisionnement existant"
      className="rounded-2xl border border-rosewood/20 bg-white/80 p-5 shadow-sm"
    >
      <h2 className="mb-4 text-sm font-black tracking-wide text-rosewood">Nouveau matériel / Approvisionnement existant</h2>
      {/* This form alone shows its field labels in capitals. */}
      <div className="grid grid-cols-1 gap-3 md:grid-cols-3 lg:grid-cols-4 [&_label]:uppercase">
        <Field label="Date d'Entrée">
          <DateField required value={entryDay} onChange={setEntryDay} />
        </Field>
        <Field label="Nom du matériel koralis" className="md:col-span-2">
          <input
            className={inputClass}
            required
            autoFocus
            placeholder="Ex: iPhone 15 Pro Max 256 Go"
            value={fields.name}
            onChange={(e) => change({ name: e.target.value })}
          />
        </Field>
        <DescriptiveFields
          fields={fields}
          onChange={change}
          placeholders={{ brand: "Ex: Apple, Samsung, Dell", model: "Ex: A2894, Galaxy S24 Ultra", serialNumber: "Facultatif", warrantyMonths: "Ex: 12" }}
          shownCategory={fields.category}
          onCategory={(category) => change({ category })}
        />
        <UnitFields label="Unité de Mesure" fields={fields} freeUnits={freeUnits} onChange={change} />
        <Field label="Quantité initiale (> 0)">
          <input
            className={inputClass}
            type="number"
            step="any"
            min={0.000001}
            required
            placeholder="Quantité > 0"
            value={quantity}
            onChange={(e) => setQuantity(e.target.value)}
          />
        </Field>
        <PriceFields fields={fields} onChange={change} />
      </div>
      <div className="mt-4 flex flex-wrap gap-6 rounded-xl bg-wood-soft px-4 py-3 text-sm">
        <p>
          Marge totale du produit : <strong data-testid="entry-margin">{formatAriary(formMargin)}</strong>
        </p>
        <p>
          Marge totale de tous les produits : <strong data-testid="entry-total-margin">{formatAriary(stockMargin + formMargin)}</strong>
        </p>
      </div>
      <div className="mt-4 flex justify-end gap-3">
        <RaisedButton look="light" className="px-4 py-2 text-sm font-bold" onClick={onClose}>
          Annuler
        </RaisedButton>
        <RaisedButton type="submit" className="px-4 py-2 text-sm font-bold" disabled={saving}>
          Valider / Ajouter au stock
        </RaisedButton>
      </div>
    </form>
  );
}
