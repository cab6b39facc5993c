import { describe, expect, it } from "vitest";
import { deleteShownShifts } from "./shiftDeletion";
import type { Shift } from "./types";

const session = (id: number, status: Shift["status"]): Shift => ({
  id,
  openDate: "2025-12-14T06:00:00.000Z",
  openBalance: 0,
  status,
});

const shown = [session(12, "OUVERT"), session(11, "FERME"), session(10, "FERME")];

// Replays the user's answers in order and records every box shown.
function scriptedDialogs(answers: boolean[]) {
  const shownBoxes: string[] = [];
  return {
    shownBoxes,
    showMessage: async (message: string) => {
      shownBoxes.push(`message: ${message}`);
    },
    askConfirmation: async (question: string) => {
      shownBoxes.push(`question: ${question}`);
      return answers.shift() ?? false;
    },
  };
}

describe("deleteShownShifts", () => {
  const cases: { name: string; requested: number[]; answers: boolean[]; boxes: string[]; deleted: number[] }[] = [
    {
      name: "a closed session asks one question",
      requested: [11],
      answers: [true],
      boxes: ["question: Supprimer 1 historique(s) de recette ?"],
      deleted: [11],
    },
    {
      name: "the open session asks two questions",
      requested: [12, 10],
      answers: [true, true],
      boxes: [
        "question: La sélection contient une recette encore ouverte. La supprimer peut fermer la session de vente actuelle. Continuer ?",
        "question: Supprimer 2 historique(s) de recette ?",
      ],
      deleted: [12, 10],
    },
    {
      name: "no to the open-session warning stops before the count",
      requested: [12],
      answers: [false],
      boxes: [
        "question: La sélection contient une recette encore ouverte. La supprimer peut fermer la session de vente actuelle. Continuer ?",
      ],
      deleted: [],
    },
    {
      name: "no to the count deletes nothing",
      requested: [10, 11],
      answers: [false],
      boxes: ["question: Supprimer 2 historique(s) de recette ?"],
      deleted: [],
    },
    {
      name: "sessions pushed out of the list are ignored and not counted",
      requested: [3, 11],
      answers: [true],
      boxes: ["question: Supprimer 1 historique(s) de recette ?"],
      deleted: [11],
    },
    {
      name: "nothing ticked still shown",
      requested: [3, 4],
      answers: [],
      boxes: ["message: Veuillez cocher au moins un historique à supprimer."],
      deleted: [],
    },
    {
      name: "nothing ticked at all",
      requested: [],
      answers: [],
      boxes: ["message: Veuillez cocher au moins un historique à supprimer."],
      deleted: [],
    },
  ];

  it.each(cases)("$name", async ({ requested, answers, boxes, deleted }) => {
    const dialogs = scriptedDialogs(answers);
    const removed: number[][] = [];
    const result = await deleteShownShifts(requested, shown, dialogs, async (ids) => {
      removed.push(ids);
    });
    expect(dialogs.shownBoxes).toEqual(boxes);
    expect(result).toEqual(deleted);
    // One bulk command, or none.
    expect(removed).toEqual(deleted.length ? [deleted] : []);
  });
});
