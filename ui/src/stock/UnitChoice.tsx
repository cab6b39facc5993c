import { Field } from "../components";
import { customUnitNames, parseUnitSelectValue, unitSelectValue, type UnitHolder } from "../common";
import { inputClass } from "../components/inputStyle";

interface UnitChoiceProps {
  label: string;
  unit: string;
  otherUnit: string;
  // The free units in use.
  freeUnits: readonly UnitHolder[];
  onChange: (unit: string, otherUnit: string) => void;
}

// The four fixed units, then every free unit name in use (and the one being typed); while the
// unit is "autre" its free name is asked for.
export function UnitChoice({ label, unit, otherUnit, freeUnits, onChange }: UnitChoiceProps) {
  const customNames = customUnitNames(freeUnits, unit === "autre" ? otherUnit : "");
  return (
    <>
      <Field label={label}>
        <select
          className={inputClass}
          value={unitSelectValue(unit, otherUnit)}
          onChange={(event) => {
            const chosen = parseUnitSelectValue(event.target.value);
            onChange(chosen.unit, chosen.otherUnit);
          }}
        >
          <option value="PIECE">PIECE</option>
          <option value="LOT">LOT</option>
          <option value="ACCESSOIRE">ACCESSOIRE</option>
          <option value="autre">AUTRE</option>
          {customNames.map((name) => (
            <option key={name} value={unitSelectValue("autre", name)}>
              {name}
            </option>
          ))}
        </select>
      </Field>
      {unit === "autre" ? (
        <Field label="Précisez l'unité">
          <input
            className={inputClass}
            required
            placeholder="Ex: boîte, pack, carton"
            value={otherUnit}
            onChange={(event) => onChange("autre", event.target.value)}
          />
        </Field>
      ) : null}
    </>
  );
}
