import { describe, expect, it, vi } from "vitest";
import { createMessageStrip, MESSAGE_STRIP_MS } from "./messageStrip";
import { deleteMemberQuestion, draftFromMember, EMPTY_STAFF_DRAFT, memberCountText, staffFormError } from "./staffForm";
import { roleTag, STAFF_ROLES } from "./staffRoles";

describe("the member form", () => {
  // Catches: names or address of spaces accepted, or the checks' order (names first) swapped.
  it.each([
    { change: {}, error: "Le prénom et le nom sont obligatoires." },
    { change: { firstName: "Hery", lastName: "  ", address: "Anosibe" }, error: "Le prénom et le nom sont obligatoires." },
    { change: { firstName: "Hery", lastName: "Rakoto", address: " " }, error: "L'adresse est obligatoire." },
    { change: { firstName: " Hery ", lastName: "Rakoto", address: "Anosibe" }, error: undefined },
  ])("$change → $error", ({ change, error }) => {
    expect(staffFormError({ ...EMPTY_STAFF_DRAFT, ...change })).toBe(error);
  });

  it("opens on the first role for a new member and on the member's own values", () => {
    expect(draftFromMember(undefined).poste).toBe("Gérant / Propriétaire");
    expect(draftFromMember({ id: 1, firstName: "Hery", lastName: "Rakoto", poste: "Livreur", address: "A" })).toEqual({
      firstName: "Hery",
      lastName: "Rakoto",
      poste: "Livreur",
      cin: "",
      phone: "",
      address: "A",
    });
  });

  it("asks with the name between straight quotes and counts the members", () => {
    expect(deleteMemberQuestion({ firstName: "Hery", lastName: "Rakoto" })).toBe('Supprimer "Hery Rakoto" ? Cette action est irréversible.');
    expect(memberCountText(0)).toBe("0 membre(s) enregistré(s)");
  });

  // Catches: a post from a restored backup given another role's colour.
  it.each([
    ["Comptable", STAFF_ROLES[4].tag],
    ["Gérant", STAFF_ROLES[6].tag],
    [undefined, STAFF_ROLES[6].tag],
  ])("the tag of %s", (poste, tag) => {
    expect(roleTag(poste)).toBe(tag);
  });
});

describe("the message strip", () => {
  // Catches: a second message that resets the timer (the strip must clear when the first one's
  // four seconds end), or a timer left running after the screen is gone.
  it("is cleared by the first message's timer", () => {
    vi.useFakeTimers();
    const shown: string[] = [];
    const strip = createMessageStrip((text) => shown.push(text), {
      set: (run, ms) => setTimeout(run, ms) as unknown as number,
      clear: (id) => clearTimeout(id),
    });
    strip.show("Enregistré avec succès.");
    vi.advanceTimersByTime(3000);
    strip.show("Membre supprimé.");
    vi.advanceTimersByTime(MESSAGE_STRIP_MS - 3000);
    expect(shown).toEqual(["Enregistré avec succès.", "Membre supprimé.", ""]);
    strip.stop();
    vi.advanceTimersByTime(MESSAGE_STRIP_MS);
    expect(shown.length).toBe(3);
    vi.useRealTimers();
  });
});
