import { useState, type FormEvent } from "react";
import { errorText, invoke, isUserRefusal } from "../api";
import { CATEGORY_FAMILIES, DEFAULT_CATEGORY, askConfirmation, cx, formatAriary, todayUtcDay, type UnitHolder } from "../common";
import { DateField, Dialog, Field, RaisedButton } from "../components";
import { inputClass } from "../components/inputStyle";
import { DescriptiveFields, PriceFields, UnitFields } from "./ProductFieldsGrid";
import { fieldNumber, fieldsOfProduct, productFieldArgs, type ProductFields } from "./productForm";
import { editConfirmation } from "./stockTexts";
import type { Product } from "./types";

interface ProductEditDialogProps {
  // The product as it was when the dialog opened: its stock is the old stock shown and asked
  // about (the core saves the quantity onto the stock stored at that moment).
  product: Product;
  freeUnits: readonly UnitHolder[];
  onClose: () => void;
}

const FAILED = "La modification du produit a échoué.";

export function ProductEditDialog({ product, freeUnits, onClose }: ProductEditDialogProps) {
  const oldStock = product.currentStock ?? 0;
  const [entryDay, setEntryDay] = useState(todayUtcDay);
  const [quantity, setQuantity] = useState("0");
  const [fields, setFields] = useState<ProductFields>(() => fieldsOfProduct(product));
  const [error, setError] = useState("");
  const [saving, setSaving] = useState(false);
  const change = (part: Partial<ProductFields>) => setFields((current) => ({ ...current, ...part }));

  const typed = Number(quantity);
  const total = quantity.trim() !== "" && Number.isFinite(typed) ? oldStock + typed : oldStock;
  const unitMargin = fieldNumber(fields.sellPrice) - fieldNumber(fields.buyPrice);
  // A stored category outside the eight families shows as the first one, but is kept (and
  // passed through the family rule on save) until the user picks another.
  const shownCategory = (CATEGORY_FAMILIES as readonly string[]).includes(fields.category) ? fields.category : DEFAULT_CATEGORY;

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    const q = quantity.trim() === "" ? 0 : Number(quantity);
    // The core adds the quantity to the stock stored when it saves, not to the one shown here.
    const args = { ...productFieldArgs(fields), id: product.id, entryDay, quantity };
    setSaving(true);
    try {
      // The core's checks come first (their text goes to the error box), then the question.
      await invoke("update_product", { ...args, checkOnly: true });
      setSaving(false);
      if (!(await askConfirmation(editConfirmation(product.name, oldStock, oldStock + q)))) return;
      setSaving(true);
      await invoke("update_product", args);
      onClose();
    } catch (failure) {
      if (isUserRefusal(failure)) setError(failure.message);
      else {
        console.error(`${FAILED} ${errorText(failure)}`);
        setError(FAILED);
      }
    } finally {
      setSaving(false);
    }
  }
  return (
    <Dialog
      title={
        <span className="flex flex-col">
          <span className="text-[11px] font-bold tracking-wide text-wood-muted">Modification</span>
          <span>{product.name}</span>
        </span>
      }
      onClose={onClose}
      className="max-w-3xl!"
    >
      <form onSubmit={submit} className="flex flex-col gap-4">
        <p className="rounded-xl bg-wood-soft px-4 py-3 text-sm">
          Cette fenêtre sert à gérer le matériel koralis et son stock réel : vous pouvez modifier la quantité, y compris la mettre à 0 si le
          matériel est épuisé.
        </p>
        <div className="grid grid-cols-2 gap-3 md:grid-cols-4">
          <Field label="Date nouvelle entrée">
            <DateField required value={entryDay} onChange={setEntryDay} />
          </Field>
          <Field label="Ancien stock">
            <input className={cx(inputClass, "bg-wood-soft")} readOnly value={String(oldStock)} />
          </Field>
          <Field label="Qté ajoutée / retirée">
            <input
              className={inputClass}
              type="number"
              step="any"
              required
              placeholder="Ex: 10 ou -3"
              value={quantity}
              onChange={(e) => setQuantity(e.target.value)}
            />
          </Field>
          <Field label="Total">
            <output className={cx("rounded-lg px-3 py-2 text-sm font-black", total < 0 ? "bg-red-50 text-red-700" : "bg-green-50 text-green-700")}>
              {String(total)}
            </output>
          </Field>
        </div>
        <p className="text-xs text-wood-muted">
          Le total calculé sera le stock affiché dans le tableau. Une valeur positive crée une nouvelle ligne séparée dans l’historique à la date
          choisie. Une valeur négative sert seulement à corriger/retirer du stock.
        </p>
        <div className="grid grid-cols-1 gap-3 md:grid-cols-3">
          <Field label="Nom du matériel" className="md:col-span-3">
            <input className={inputClass} required value={fields.name} onChange={(e) => change({ name: e.target.value })} />
          </Field>
          <DescriptiveFields
            fields={fields}
            onChange={change}
            placeholders={{ brand: "Ex: Apple, Samsung, HP" }}
            shownCategory={shownCategory}
            onCategory={(category) => change({ category })}
          />
          <PriceFields fields={fields} onChange={change} />
          <UnitFields label="Unité de mesure" fields={fields} freeUnits={freeUnits} onChange={change} />
        </div>
        <p className="text-sm">
          Marge unitaire :{" "}
          <strong className={unitMargin < 0 ? "text-red-700" : "text-green-700"} data-testid="unit-margin">
            {formatAriary(unitMargin)}
          </strong>
        </p>
        {error ? (
          <p role="alert" className="rounded-lg bg-red-50 px-3 py-2 text-sm font-bold text-red-700">
            {error}
          </p>
        ) : null}
        <div className="flex justify-end gap-3">
          <RaisedButton look="light" className="px-4 py-2 text-sm font-bold" onClick={onClose}>
            Annuler
          </RaisedButton>
          <RaisedButton type="submit" className="px-4 py-2 text-sm font-bold" disabled={saving}>
            Enregistrer les modifications
          </RaisedButton>
        </div>
      </form>
    </Dialog>
  );
}
