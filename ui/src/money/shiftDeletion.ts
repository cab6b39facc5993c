// Deleting cash sessions from the history: only the sessions still shown count, the open one is
// announced before the count is asked, and the survivors of the questions go in one bulk command.
import { NOTHING_TICKED, OPEN_SESSION_IN_SELECTION, deletionConfirmation } from "./shiftTexts";
import type { Shift } from "./types";

export interface DeletionDialogs {
  showMessage: (message: string) => Promise<void>;
  askConfirmation: (question: string) => Promise<boolean>;
}

// Answers the ids deleted, or an empty list when the user stopped (or nothing was left to delete).
export async function deleteShownShifts(
  requested: Iterable<number>,
  shown: readonly Shift[],
  dialogs: DeletionDialogs,
  remove: (ids: number[]) => Promise<unknown>,
): Promise<number[]> {
  const wanted = new Set(requested);
  // A session ticked and then pushed out of the ten latest is not deleted from out of sight.
  const kept = shown.filter((shift) => wanted.has(shift.id));
  if (kept.length === 0) {
    await dialogs.showMessage(NOTHING_TICKED);
    return [];
  }
  if (kept.some((shift) => shift.status === "OUVERT") && !(await dialogs.askConfirmation(OPEN_SESSION_IN_SELECTION))) {
    return [];
  }
  if (!(await dialogs.askConfirmation(deletionConfirmation(kept.length)))) return [];
  const ids = kept.map((shift) => shift.id);
  await remove(ids);
  return ids;
}
