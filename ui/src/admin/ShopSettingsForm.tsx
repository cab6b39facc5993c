import type { ChangeEvent, FormEvent } from "react";
import { Field, RaisedButton, inputClass } from "../components";
import type { ShopDraft } from "./shopSettings";

interface ShopSettingsFormProps {
  draft: ShopDraft;
  onChange: (draft: ShopDraft) => void;
  onSubmit: () => void;
}

// The picture is taken whole, as chosen: no resizing, no recompression, no size limit.
function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("lecture du logo impossible"));
    reader.readAsDataURL(file);
  });
}

// The shop's identity as its documents print it. Required fields and the VAT's step are checked
// by the browser itself: the form does not submit until they are right.
export function ShopSettingsForm({ draft, onChange, onSubmit }: ShopSettingsFormProps) {
  const set = (change: Partial<ShopDraft>) => onChange({ ...draft, ...change });

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    onSubmit();
  }

  async function chooseLogo(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    if (!file) return;  // the chooser was cancelled: nothing changes
    try {
      set({ logo: await readAsDataUrl(file) });
    } catch (error) {
      console.error(`Logo illisible : ${String(error)}`);
    }
  }

  const text = (field: keyof ShopDraft, placeholder: string, required = false) => (
    <input
      type="text"
      required={required}
      value={draft[field]}
      placeholder={placeholder}
      onChange={(event) => set({ [field]: event.target.value })}
      className={inputClass}
    />
  );

  return (
    <form onSubmit={submit} aria-label="Informations du magasin" className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <div className="grid gap-4 md:grid-cols-2">
        <Field label="Nom du magasin koralis">{text("shopName", "Ex: ZUZORIZ KORALIS", true)}</Field>
        <Field label="Contact Téléphonique">{text("shopPhone", "+261 34 XX XXX XX", true)}</Field>
        <Field label="Adresse Complète" className="md:col-span-2">
          {text("shopAddress", "Ex: Rue 123, Anosibe, Antananarivo", true)}
        </Field>
        <Field label="NIF (Numéro d'Identification Fiscale)">{text("shopNIF", "Facultatif")}</Field>
        <Field label="STAT">{text("shopSTAT", "Facultatif")}</Field>
        <Field label="Logo du magasin koralis" className="md:col-span-2">
          <input
            type="file"
            accept="image/*"
            onChange={(event) => void chooseLogo(event)}
            className="text-sm text-wood-dark file:mr-3 file:rounded-lg file:border-0 file:bg-rosewood file:px-3 file:py-2 file:font-bold file:text-wood-cream"
          />
        </Field>
        {draft.logo ? (
          <img src={draft.logo} alt="Logo" className="h-20 w-auto self-start rounded-lg border border-wood-muted/30 bg-white p-1 md:col-span-2" />
        ) : null}
        <Field
          label={
            <>
              TVA (%) <span className="font-normal normal-case">(Optionnel)</span>
            </>
          }
        >
          <input
            type="number"
            step="0.01"
            value={draft.vat}
            placeholder="Ex: 20"
            onChange={(event) => set({ vat: event.target.value })}
            className={inputClass}
          />
        </Field>
      </div>
      <p className="mt-4 text-xs text-wood-muted">
        * Ces informations apparaîtront sur vos factures et bons de commande automatiques.
      </p>
      <div className="mt-4 flex justify-end">
        <RaisedButton type="submit" className="px-5 py-2.5 text-sm font-black">
          Enregistrer la Configuration
        </RaisedButton>
      </div>
    </form>
  );
}
