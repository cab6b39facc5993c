import { Field } from "../components";
import { CATEGORY_FAMILIES, type UnitHolder } from "../common";
import { inputClass } from "../components/inputStyle";
import type { ProductFields } from "./productForm";
import { UnitChoice } from "./UnitChoice";

interface DescriptiveFieldsProps {
  fields: ProductFields;
  onChange: (change: Partial<ProductFields>) => void;
  placeholders: { brand: string; model?: string; serialNumber?: string; warrantyMonths?: string };
  // The category choice shows this family (the edit dialog keeps a stored text outside the
  // families while showing the first family).
  shownCategory: string;
  onCategory: (family: string) => void;
}

// Catégorie, Marque, Modèle / Référence, IMEI / Série and Garantie, shared by both forms.
export function DescriptiveFields({ fields, onChange, placeholders, shownCategory, onCategory }: DescriptiveFieldsProps) {
  return (
    <>
      <Field label="Catégorie">
        <select className={inputClass} value={shownCategory} onChange={(event) => onCategory(event.target.value)}>
          {CATEGORY_FAMILIES.map((family) => (
            <option key={family} value={family}>
              {family}
            </option>
          ))}
        </select>
      </Field>
      <Field label="Marque">
        <input className={inputClass} placeholder={placeholders.brand} value={fields.brand} onChange={(e) => onChange({ brand: e.target.value })} />
      </Field>
      <Field label="Modèle / Référence">
        <input
          className={inputClass}
          placeholder={placeholders.model}
          value={fields.model}
          onChange={(e) => onChange({ model: e.target.value })}
        />
      </Field>
      <Field label="IMEI / Série">
        <input
          className={inputClass}
          placeholder={placeholders.serialNumber}
          value={fields.serialNumber}
          onChange={(e) => onChange({ serialNumber: e.target.value })}
        />
      </Field>
      <Field label="Garantie (mois)">
        <input
          className={inputClass}
          type="number"
          min={0}
          step={1}
          placeholder={placeholders.warrantyMonths}
          value={fields.warrantyMonths}
          onChange={(e) => onChange({ warrantyMonths: e.target.value })}
        />
      </Field>
    </>
  );
}

interface UnitFieldsProps {
  label: string;
  fields: ProductFields;
  freeUnits: readonly UnitHolder[];
  onChange: (change: Partial<ProductFields>) => void;
}

export function UnitFields({ label, fields, freeUnits, onChange }: UnitFieldsProps) {
  return (
    <UnitChoice
      label={label}
      unit={fields.unit}
      otherUnit={fields.otherUnit}
      freeUnits={freeUnits}
      onChange={(unit, otherUnit) => onChange({ unit, otherUnit })}
    />
  );
}

interface PriceFieldsProps {
  fields: ProductFields;
  onChange: (change: Partial<ProductFields>) => void;
}

export function PriceFields({ fields, onChange }: PriceFieldsProps) {
  return (
    <>
      <Field label="P.U Achat (Ar)">
        <input
          className={inputClass}
          type="number"
          step="any"
          required
          placeholder="Prix de revient"
          value={fields.buyPrice}
          onChange={(e) => onChange({ buyPrice: e.target.value })}
        />
      </Field>
      <Field label="P.U Vente (Ar)">
        <input
          className={inputClass}
          type="number"
          step="any"
          required
          placeholder="Prix public"
          value={fields.sellPrice}
          onChange={(e) => onChange({ sellPrice: e.target.value })}
        />
      </Field>
    </>
  );
}
