import { useRef, type ChangeEvent, type FormEvent } from "react";
import { ImageUp } from "lucide-react";
import { Field, RaisedButton, inputClass } from "../components";
import { vatStepProblem, type ShopDraft } from "./shopSettings";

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
  const logoInput = useRef<HTMLInputElement>(null);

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
          {/* The browser's own chooser button speaks the browser's language; this one speaks French. */}
          <input ref={logoInput} type="file" accept="image/*" onChange={(event) => void chooseLogo(event)} className="hidden" />
        </Field>
        <RaisedButton
          look="light"
          onClick={() => logoInput.current?.click()}
          className="inline-flex items-center gap-2 justify-self-start px-4 py-2 text-sm font-bold md:col-span-2"
        >
          <ImageUp size={16} aria-hidden="true" />
          {draft.logo ? "Choisir une autre image" : "Choisir une image"}
        </RaisedButton>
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
            // Kept in step with the field's text, typed or filled from the stored record.
            ref={(field) => field?.setCustomValidity(vatStepProblem(draft.vat))}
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
