import { useState, type FormEvent, type ReactNode } from "react";
import { Briefcase, IdCard, MapPin, Pencil, Phone, UserPlus } from "lucide-react";
import { RaisedButton, inputClass } from "../components";
import { draftFromMember, staffFormError, type StaffDraft, type StaffMember } from "./staffForm";
import { STAFF_ROLES } from "./staffRoles";

interface StaffFormProps {
  // The member being edited; undefined for a new one. The form is built afresh for each opening.
  member: StaffMember | undefined;
  onSave: (draft: StaffDraft) => Promise<void>;
  onCancel: () => void;
}

function Required() {
  return (
    <span aria-hidden="true" className="text-red-600">
      *
    </span>
  );
}

// One field: its label (an icon, the name, a red asterisk or "(optionnel)") above its control.
function StaffField({ id, icon, label, children }: { id: string; icon?: ReactNode; label: ReactNode; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <label htmlFor={id} className="flex items-center gap-1 text-xs font-bold text-wood-muted">
        {icon}
        {label}
      </label>
      {children}
    </div>
  );
}

const optional = <span className="font-normal">(optionnel)</span>;

export function StaffForm({ member, onSave, onCancel }: StaffFormProps) {
  const [draft, setDraft] = useState<StaffDraft>(() => draftFromMember(member));
  const [error, setError] = useState("");
  const editing = member !== undefined;
  const set = (change: Partial<StaffDraft>) => setDraft({ ...draft, ...change });

  async function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const failed = staffFormError(draft);
    if (failed) {
      setError(failed);
      return;
    }
    await onSave(draft);
  }

  const text = (id: keyof StaffDraft, placeholder: string, required: boolean, autoFocus = false) => (
    <input
      id={`staff-${id}`}
      type="text"
      value={draft[id]}
      placeholder={placeholder}
      aria-required={required}
      autoFocus={autoFocus}
      onChange={(event) => set({ [id]: event.target.value } as Partial<StaffDraft>)}
      className={inputClass}
    />
  );

  return (
    <form
      onSubmit={(event) => void submit(event)}
      noValidate
      aria-labelledby="staff-form-title"
      className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl"
    >
      <h2 id="staff-form-title" className="mb-4 flex items-center gap-2 text-base font-black text-wood-dark">
        {editing ? <Pencil size={18} aria-hidden="true" /> : <UserPlus size={18} aria-hidden="true" />}
        {editing ? " Modifier le membre" : " Ajouter un membre"}
      </h2>
      <div className="grid gap-5 md:grid-cols-2">
        <fieldset className="flex flex-col gap-3">
          <legend className="mb-2 text-[11px] font-black uppercase tracking-wide text-rosewood">Identité</legend>
          <StaffField id="staff-firstName" label={<>Prénom <Required /></>}>
            {text("firstName", "Prénom", true, true)}
          </StaffField>
          <StaffField id="staff-lastName" label={<>Nom <Required /></>}>
            {text("lastName", "Nom de famille", true)}
          </StaffField>
          <StaffField id="staff-poste" icon={<Briefcase size={14} aria-hidden="true" />} label={<>Poste <Required /></>}>
            <select
              id="staff-poste"
              value={draft.poste}
              onChange={(event) => set({ poste: event.target.value })}
              className={inputClass}
            >
              {STAFF_ROLES.map((role) => (
                <option key={role.label} value={role.label}>
                  {role.label}
                </option>
              ))}
              {/* A post kept from a restored backup stays chosen until the user picks another. */}
              {STAFF_ROLES.some((role) => role.label === draft.poste) ? null : (
                <option value={draft.poste}>{draft.poste}</option>
              )}
            </select>
          </StaffField>
        </fieldset>
        <fieldset className="flex flex-col gap-3">
          <legend className="mb-2 text-[11px] font-black uppercase tracking-wide text-rosewood">Coordonnées</legend>
          <StaffField id="staff-cin" icon={<IdCard size={14} aria-hidden="true" />} label={<>CIN {optional}</>}>
            {text("cin", "Numéro CIN", false)}
          </StaffField>
          <StaffField id="staff-phone" icon={<Phone size={14} aria-hidden="true" />} label={<>Téléphone {optional}</>}>
            {text("phone", "+261 34 XX XXX XX", false)}
          </StaffField>
          <StaffField id="staff-address" icon={<MapPin size={14} aria-hidden="true" />} label={<>Adresse <Required /></>}>
            {text("address", "Adresse complète", true)}
          </StaffField>
        </fieldset>
      </div>
      <p className="mt-4 text-xs text-wood-muted">
        <Required /> Obligatoires. Les autres champs sont optionnels.
      </p>
      {error ? (
        <p role="alert" className="mt-3 rounded-xl border border-red-300 bg-red-50 px-3 py-2 text-sm font-bold text-red-800">
          {error}
        </p>
      ) : null}
      <div className="mt-4 flex justify-end gap-3">
        <RaisedButton look="light" onClick={onCancel} className="px-5 py-2.5 text-sm font-black">
          Annuler
        </RaisedButton>
        <RaisedButton type="submit" className="px-5 py-2.5 text-sm font-black">
          {editing ? " Enregistrer" : " Ajouter"}
        </RaisedButton>
      </div>
    </form>
  );
}
