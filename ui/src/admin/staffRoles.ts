// The staff roles in the order the form offers them (the first is the default), each with the
// colour of its tag in the list. A post that is none of them (from a restored backup) is grey.
export const STAFF_ROLES = [
  { label: "Gérant / Propriétaire", tag: "bg-purple-100 text-purple-800 border-purple-300" },
  { label: "Caissier / Caissière", tag: "bg-blue-100 text-blue-800 border-blue-300" },
  { label: "Gestionnaire de stock", tag: "bg-green-100 text-green-800 border-green-300" },
  { label: "Vendeur / Vendeuse", tag: "bg-sky-100 text-sky-800 border-sky-300" },
  { label: "Comptable", tag: "bg-amber-100 text-amber-800 border-amber-300" },
  { label: "Livreur", tag: "bg-orange-100 text-orange-800 border-orange-300" },
  { label: "Autre", tag: "bg-gray-100 text-gray-700 border-gray-300" },
] as const;

export const DEFAULT_ROLE = STAFF_ROLES[0].label;

const OTHER_TAG = "bg-gray-100 text-gray-700 border-gray-300";

export function roleTag(poste: string | undefined): string {
  return STAFF_ROLES.find((role) => role.label === poste)?.tag ?? OTHER_TAG;
}
