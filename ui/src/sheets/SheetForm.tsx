import { useEffect, useRef, useState, type FormEvent } from "react";
import { invoke } from "../api";
import { CATEGORY_FAMILIES, DEFAULT_CATEGORY } from "../common";
import { Field, RaisedButton, SearchChoice, inputClass } from "../components";
import { reportActionFailure } from "../stock/actionErrors";
import { productChoices } from "../stock/queries";
import type { Product } from "../stock/types";
import { CharacteristicRows } from "./CharacteristicRows";
import { SheetPicture } from "./SheetPicture";
import { EMPTY_SHEET, fieldsOfSheet, saveArgs, type SheetFields } from "./sheetForm";
import { characteristicTemplate, sheetDraft } from "./sheetQueries";
import { SHEET_IMPORT_FAILED, SHEET_SAVE_FAILED } from "./sheetTexts";
import type { Characteristic, ProductSheet } from "./types";

interface SheetFormProps {
  // The sheet being edited, read whole; none for a new sheet.
  sheet: ProductSheet | undefined;
  // Empties and closes the form.
  onClose: () => void;
}

// One sheet's form. The screen mounts it afresh for every new or edited sheet, so its fields
// always start from the sheet or from the defaults.
export function SheetForm({ sheet, onClose }: SheetFormProps) {
  const [fields, setFields] = useState<SheetFields>(() => (sheet ? fieldsOfSheet(sheet) : EMPTY_SHEET));
  const [imported, setImported] = useState<Product | undefined>(undefined);
  const [saving, setSaving] = useState(false);
  // Rows come from the core: only the answer to the latest request may replace them.
  const rowsRequest = useRef(0);
  const change = (part: Partial<SheetFields>) => setFields((current) => ({ ...current, ...part }));

  async function replaceRows(load: () => Promise<Partial<SheetFields> & { characteristics: Characteristic[] }>) {
    const request = ++rowsRequest.current;
    const part = await load();
    if (request === rowsRequest.current) change(part);
  }

  function templateOf(category: string) {
    void replaceRows(async () => ({ characteristics: await characteristicTemplate(category) })).catch((error: unknown) =>
      console.error(`Modèle de caractéristiques indisponible : ${String(error)}`),
    );
  }

  // A new sheet, or one saved without rows, starts with its category's template.
  const startsWithTemplate = !sheet?.characteristics?.length;
  const startCategory = fields.category;
  useEffect(() => {
    if (startsWithTemplate) templateOf(startCategory);
    // Only when the form opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  function chooseCategory(category: string) {
    // Values typed under the previous category are replaced by the new template.
    change({ category });
    templateOf(category);
  }

  function importProduct(product: Product | undefined) {
    setImported(product);
    if (!product) return;
    void replaceRows(() => sheetDraft(product.id)).catch((error: unknown) => reportActionFailure(error, SHEET_IMPORT_FAILED));
  }

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    setSaving(true);
    try {
      // No question before, no message after.
      await invoke("save_product_sheet", saveArgs(fields, sheet?.id));
      onClose();
    } catch (error) {
      reportActionFailure(error, SHEET_SAVE_FAILED);
      setSaving(false);
    }
  }

  // An imported product's own category stays choosable beside the families.
  const categories = (CATEGORY_FAMILIES as readonly string[]).includes(fields.category) ? CATEGORY_FAMILIES : [fields.category, ...CATEGORY_FAMILIES];

  return (
    <form onSubmit={submit} aria-label="Fiche produit" className="flex flex-col gap-4 rounded-2xl border border-rosewood/20 bg-white/80 p-5 shadow-sm">
      <SearchChoice
        source={productChoices}
        label="Importer depuis le stock"
        noneText="Importer les informations depuis un produit du stock (facultatif)"
        entryText={(p) => `${p.name} — ${p.category || DEFAULT_CATEGORY}`}
        chosen={imported}
        onChoose={importProduct}
      />
      <div className="grid grid-cols-1 gap-3 md:grid-cols-3">
        <Field label="Nom du produit">
          <input className={inputClass} required placeholder="Nom du produit" value={fields.productName} onChange={(e) => change({ productName: e.target.value })} />
        </Field>
        <Field label="Catégorie">
          <select className={inputClass} value={fields.category} onChange={(e) => chooseCategory(e.target.value)}>
            {categories.map((category) => (
              <option key={category} value={category}>
                {category}
              </option>
            ))}
          </select>
        </Field>
        <Field label="Marque">
          <input className={inputClass} placeholder="Marque" value={fields.brand} onChange={(e) => change({ brand: e.target.value })} />
        </Field>
        <Field label="Modèle / référence">
          <input className={inputClass} placeholder="Modèle / référence" value={fields.model} onChange={(e) => change({ model: e.target.value })} />
        </Field>
        <Field label="Prix à afficher">
          <input className={inputClass} placeholder="Prix à afficher, ex : 2 900 000 Ar" value={fields.priceText} onChange={(e) => change({ priceText: e.target.value })} />
        </Field>
        <Field label="Usage conseillé">
          <input
            className={inputClass}
            placeholder="Usage conseillé : gaming, bureau, photo..."
            value={fields.targetUse}
            onChange={(e) => change({ targetUse: e.target.value })}
          />
        </Field>
      </div>
      <div className="grid grid-cols-1 items-start gap-4 lg:grid-cols-[20rem_1fr]">
        <SheetPicture
          dataUrl={fields.imageDataUrl}
          sizeBytes={fields.imageSizeBytes}
          onChange={(picture) => change({ imageDataUrl: picture.dataUrl, imageSizeBytes: picture.sizeBytes })}
        />
        <CharacteristicRows rows={fields.characteristics} onChange={(characteristics) => change({ characteristics })} />
      </div>
      <Field label="Notes publicitaires">
        <textarea
          className={inputClass}
          rows={3}
          placeholder="Phrase publicitaire / état du produit / conditions de vente..."
          value={fields.notes}
          onChange={(e) => change({ notes: e.target.value })}
        />
      </Field>
      <div className="flex justify-end gap-3">
        <RaisedButton look="light" className="px-4 py-2 text-sm font-bold" onClick={onClose}>
          Annuler
        </RaisedButton>
        <RaisedButton type="submit" className="px-4 py-2 text-sm font-bold" disabled={saving}>
          {sheet ? "Mettre à jour" : "Enregistrer la fiche"}
        </RaisedButton>
      </div>
    </form>
  );
}
