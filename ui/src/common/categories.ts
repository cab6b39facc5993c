// Product families, their list headings, and the keyword rule that maps a typed category to one.
import { lowerText, upperText } from "./text";

export const CATEGORY_FAMILIES = [
  "Téléphones portables",
  "Tablettes",
  "Ordinateurs",
  "Accessoires pour téléphone",
  "Accessoires informatiques",
  "Périphériques informatiques",
  "Pièces détachées",
  "Autres produits",
] as const;

export type CategoryFamily = (typeof CATEGORY_FAMILIES)[number];

export const DEFAULT_CATEGORY: CategoryFamily = "Téléphones portables";

// Display order of grouped lists: computers come first, unlike the form order above.
export const CATEGORY_HEADINGS = [
  "ORDINATEURS",
  "TÉLÉPHONES PORTABLES",
  "TABLETTES",
  "ACCESSOIRES POUR TÉLÉPHONE",
  "ACCESSOIRES INFORMATIQUES",
  "PÉRIPHÉRIQUES INFORMATIQUES",
  "PIÈCES DÉTACHÉES",
  "AUTRES PRODUITS",
] as const;

// Headings in family order, so that one rule picks both the family and its heading.
const HEADING_OF_FAMILY: Record<CategoryFamily, string> = {
  "Téléphones portables": "TÉLÉPHONES PORTABLES",
  Tablettes: "TABLETTES",
  Ordinateurs: "ORDINATEURS",
  "Accessoires pour téléphone": "ACCESSOIRES POUR TÉLÉPHONE",
  "Accessoires informatiques": "ACCESSOIRES INFORMATIQUES",
  "Périphériques informatiques": "PÉRIPHÉRIQUES INFORMATIQUES",
  "Pièces détachées": "PIÈCES DÉTACHÉES",
  "Autres produits": "AUTRES PRODUITS",
};

function containsAny(text: string, words: readonly string[]): boolean {
  return words.some((word) => text.includes(word));
}

// The first rule that matches decides. Every test is a substring test, so "pc" also matches
// inside a longer word; the shop's own categories have always been matched this loosely.
function matchFamily(trimmed: string): CategoryFamily | undefined {
  const lower = lowerText(trimmed);
  const accessory = lower.includes("accessoire");
  if (accessory && containsAny(lower, ["téléphone", "telephone", "tablette"])) return "Accessoires pour téléphone";
  if (accessory && containsAny(lower, ["informatique", "ordinateur", "pc"])) return "Accessoires informatiques";
  if (containsAny(lower, ["pc", "ordinateur"])) return "Ordinateurs";
  if (containsAny(lower, ["téléphone", "telephone", "smartphone", "iphone"])) return "Téléphones portables";
  if (lower.includes("tablette")) return "Tablettes";
  if (containsAny(lower, ["périphérique", "peripherique"])) return "Périphériques informatiques";
  if (containsAny(lower, ["pièce", "piece"])) return "Pièces détachées";
  if (lower === "autre" || lower === "autres") return "Autres produits";
  return undefined;
}

export function categoryFamily(text: string | null | undefined): string {
  const trimmed = (text ?? "").trim();
  if (!trimmed) return DEFAULT_CATEGORY;
  return matchFamily(trimmed) ?? trimmed;
}

export function categoryHeading(category: string | null | undefined): string {
  const trimmed = (category ?? "").trim() || DEFAULT_CATEGORY;
  const family = matchFamily(trimmed);
  return family ? HEADING_OF_FAMILY[family] : upperText(trimmed);
}
