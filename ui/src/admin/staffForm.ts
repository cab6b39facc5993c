// The member form: what it holds, its two checks, and what a save sends.
import { DEFAULT_ROLE } from "./staffRoles";

export interface StaffMember {
  id: number;
  firstName: string;
  lastName: string;
  poste: string;
  cin?: string;
  phone?: string;
  address: string;
  createdAt?: string;
}

export interface StaffDraft {
  firstName: string;
  lastName: string;
  poste: string;
  cin: string;
  phone: string;
  address: string;
}

export const EMPTY_STAFF_DRAFT: StaffDraft = {
  firstName: "",
  lastName: "",
  poste: DEFAULT_ROLE,
  cin: "",
  phone: "",
  address: "",
};

export function draftFromMember(member: StaffMember | undefined): StaffDraft {
  if (!member) return EMPTY_STAFF_DRAFT;
  return {
    firstName: member.firstName ?? "",
    lastName: member.lastName ?? "",
    poste: member.poste ?? DEFAULT_ROLE,
    cin: member.cin ?? "",
    phone: member.phone ?? "",
    address: member.address ?? "",
  };
}

// The text the form's error box shows, or undefined when the member may be saved.
export function staffFormError(draft: StaffDraft): string | undefined {
  if (!draft.firstName.trim() || !draft.lastName.trim()) return "Le prénom et le nom sont obligatoires.";
  if (!draft.address.trim()) return "L'adresse est obligatoire.";
  return undefined;
}

// "Supprimer "Hery Rakoto" ? Cette action est irréversible."
export function deleteMemberQuestion(member: Pick<StaffMember, "firstName" | "lastName">): string {
  return `Supprimer "${member.firstName} ${member.lastName}" ? Cette action est irréversible.`;
}

// "{n} membre(s) enregistré(s)"
export function memberCountText(count: number): string {
  return `${count} membre(s) enregistré(s)`;
}
