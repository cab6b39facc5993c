import { Plus, X } from "lucide-react";
import { RaisedButton, inputClass } from "../components";
import type { Characteristic } from "./types";

interface CharacteristicRowsProps {
  rows: Characteristic[];
  onChange: (rows: Characteristic[]) => void;
}

// The sheet's label and detail rows, as typed: blank rows are dropped only when the sheet is saved.
export function CharacteristicRows({ rows, onChange }: CharacteristicRowsProps) {
  const edit = (index: number, part: Partial<Characteristic>) => onChange(rows.map((row, at) => (at === index ? { ...row, ...part } : row)));
  return (
    <fieldset className="flex flex-col gap-2 rounded-xl border border-rosewood/20 bg-white p-3">
      <div className="flex items-center justify-between">
        <legend className="text-sm font-black tracking-wide text-rosewood">Caractéristiques</legend>
        <RaisedButton look="light" className="flex items-center gap-1 px-3 py-1 text-xs font-bold" onClick={() => onChange([...rows, { label: "", value: "" }])}>
          <Plus size={14} aria-hidden="true" /> Ajouter une ligne
        </RaisedButton>
      </div>
      <ul className="flex max-h-80 flex-col gap-2 overflow-y-auto pr-1" aria-label="Lignes de caractéristiques">
        {rows.map((row, index) => (
          <li key={index} className="grid grid-cols-[10rem_1fr_auto] gap-2">
            <input className={inputClass} placeholder="Nom" aria-label={`Nom, ligne ${index + 1}`} value={row.label} onChange={(e) => edit(index, { label: e.target.value })} />
            <input className={inputClass} placeholder="Détail" aria-label={`Détail, ligne ${index + 1}`} value={row.value} onChange={(e) => edit(index, { value: e.target.value })} />
            <button
              type="button"
              className="rounded-lg px-2 text-wood-muted hover:bg-red-50 hover:text-red-700"
              title="Retirer la ligne"
              aria-label={`Retirer la ligne ${index + 1}`}
              onClick={() => onChange(rows.filter((_, at) => at !== index))}
            >
              <X size={16} aria-hidden="true" />
            </button>
          </li>
        ))}
      </ul>
    </fieldset>
  );
}
