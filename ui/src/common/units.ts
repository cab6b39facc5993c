// Units of measure: the four stored values, free unit names, the selector's values and labels.
import { lowerText } from "./text";

export const UNITS = ["PIECE", "LOT", "ACCESSOIRE", "autre"] as const;
export type Unit = (typeof UNITS)[number];

export const CUSTOM_UNIT_PREFIX = "CUSTOM_UNIT::";

const FIXED_UNITS = ["PIECE", "LOT", "ACCESSOIRE"] as const;

export function normalizeUnitText(text: string | null | undefined): string {
  return (text ?? "").trim().replace(/\s+/g, " ");
}

export interface UnitHolder {
  unit?: string | null;
  otherUnit?: string | null;
}

const baseCollator = new Intl.Collator("fr", { sensitivity: "base" });

// The free unit names already in use, plus the one being typed, for the unit selector.
export function customUnitNames(products: readonly UnitHolder[], typed: string | null | undefined): string[] {
  const candidates = products.filter((p) => p.unit === "autre").map((p) => normalizeUnitText(p.otherUnit));
  candidates.push(normalizeUnitText(typed));
  const reserved = new Set<string>(UNITS.map((u) => lowerText(u)));
  const seen = new Set<string>();
  const names: string[] = [];
  for (const name of candidates) {
    const key = lowerText(name);
    if (!name || reserved.has(key) || seen.has(key)) continue;
    seen.add(key);
    names.push(name);
  }
  return names.sort(baseCollator.compare);
}

export function unitSelectValue(unit: string | null | undefined, otherUnit: string | null | undefined): string {
  const name = normalizeUnitText(otherUnit);
  if (unit === "autre" && name) return CUSTOM_UNIT_PREFIX + name;
  return unit ?? "PIECE";
}

export function parseUnitSelectValue(value: string): { unit: string; otherUnit: string } {
  if (value.startsWith(CUSTOM_UNIT_PREFIX)) return { unit: "autre", otherUnit: value.slice(CUSTOM_UNIT_PREFIX.length) };
  // Choosing AUTRE itself starts an empty free name, which the form then asks for.
  return { unit: value, otherUnit: "" };
}

export function unitLabel(unit: string | null | undefined, otherUnit: string | null | undefined): string {
  if (unit === undefined || unit === null) return "pièce";
  switch (unit) {
    case "autre":
      return otherUnit || "autre";
    case "PIECE":
      return "pièce";
    case "LOT":
      return "lot";
    case "ACCESSOIRE":
      return "accessoire";
    default:
      return String(unit);
  }
}

export interface ResolvedUnit {
  unit: string;
  otherUnit?: string;
}

// What a product stores when it is saved. Typing a fixed unit as a free name ("lot") stores the
// fixed unit; the comparison is literal, so "pièce" with its accent stays a free unit.
export function resolveUnit(unit: string, otherUnit: string | null | undefined): ResolvedUnit {
  if (unit !== "autre") return { unit };
  const name = normalizeUnitText(otherUnit);
  const fixed = FIXED_UNITS.find((u) => lowerText(u) === lowerText(name));
  if (fixed) return { unit: fixed };
  return name ? { unit: "autre", otherUnit: name } : { unit: "autre" };
}
