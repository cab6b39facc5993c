import { useId, useState } from "react";
import { Trash2 } from "lucide-react";
import { errorText, invoke } from "../api";
import { askConfirmation, showMessage } from "../common/dialogs";
import { formatDateTime } from "../common/dates";
import { formatAriary } from "../common/money";
import { RaisedButton } from "../components/RaisedButton";
import { allShownTicked, tickLine, tickShown } from "../common/ticking";
import { deleteShownShifts } from "./shiftDeletion";
import type { Shift } from "./types";
import { TickAllBox } from "../components";

interface ShiftHistoryProps {
  // The ten latest sessions, highest id first; undefined until the first answer.
  shifts: Shift[] | undefined;
}

const dialogs = { showMessage, askConfirmation };

export function ShiftHistory({ shifts }: ShiftHistoryProps) {
  // Ticks outlive the list: a session pushed out of the ten still counts in the button.
  const [ticked, setTicked] = useState<Set<number>>(() => new Set());
  const shown = shifts ?? [];
  const shownIds = shown.map((shift) => shift.id);

  async function remove(ids: Iterable<number>) {
    try {
      const deleted = await deleteShownShifts(ids, shown, dialogs, (kept) => invoke("delete_shifts", { ids: kept }));
      if (deleted.length) setTicked((current) => tickShown(deleted, current, false));
    } catch (error) {
      // No message: the list keeps showing what the table holds.
      console.error(`Suppression de recettes impossible : ${errorText(error)}`);
    }
  }

  return (
    <section aria-labelledby="shift-history" className="flex flex-col gap-4 rounded-3xl bg-wood-cream/95 p-6 shadow-xl">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h2 id="shift-history" className="text-lg font-black text-wood-dark">
          Historique Récent
        </h2>
        <div className="flex items-center gap-3">
          {ticked.size > 0 ? (
            <RaisedButton
              onClick={() => void remove(ticked)}
              className="inline-flex items-center gap-1.5 px-3 py-1.5 text-xs font-black"
            >
              <Trash2 size={14} aria-hidden="true" />
              {` Suppr. (${ticked.size})`}
            </RaisedButton>
          ) : null}
          <TickAllBox checked={allShownTicked(shownIds, ticked)} onChange={(on) => setTicked((current) => tickShown(shownIds, current, on))} className="h-4 w-4 accent-rosewood" />
        </div>
      </div>
      {shifts === undefined ? null : shown.length === 0 ? (
        <p className="py-8 text-center text-sm font-bold text-wood-muted">Aucun historique disponible</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {shown.map((shift) => (
            <ShiftRow
              key={shift.id}
              shift={shift}
              ticked={ticked.has(shift.id)}
              onTick={(on) => setTicked((current) => tickLine(shift.id, current, on))}
              onDelete={() => void remove([shift.id])}
            />
          ))}
        </ul>
      )}
    </section>
  );
}

interface ShiftRowProps {
  shift: Shift;
  ticked: boolean;
  onTick: (on: boolean) => void;
  onDelete: () => void;
}

function ShiftRow({ shift, ticked, onTick, onDelete }: ShiftRowProps) {
  const dateId = useId();
  const open = shift.status === "OUVERT";
  return (
    <li className="flex items-center gap-3 rounded-2xl bg-wood-soft px-4 py-3">
      <input
        type="checkbox"
        aria-labelledby={dateId}
        checked={ticked}
        onChange={(event) => onTick(event.target.checked)}
        className="h-4 w-4 shrink-0 accent-rosewood"
      />
      <div className="min-w-0 flex-1">
        <p id={dateId} className="text-sm font-bold text-wood-dark">
          {formatDateTime(shift.openDate)}
        </p>
        <p className={open ? "text-xs font-bold text-emerald-600" : "text-xs text-wood-muted"}>
          {open ? "En cours" : `Fermé le ${shift.closeDate ? formatDateTime(shift.closeDate) : "?"}`}
        </p>
      </div>
      <p className="text-sm font-black text-wood-dark">{formatAriary(shift.openBalance)}</p>
      <RaisedButton
        look="light"
        onClick={onDelete}
        className="inline-flex items-center gap-1 px-2.5 py-1.5 text-xs font-black text-red-600"
      >
        <Trash2 size={13} aria-hidden="true" />
        {" Suppr."}
      </RaisedButton>
    </li>
  );
}
