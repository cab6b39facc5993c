import { useState } from "react";
import { LockKeyhole, LockKeyholeOpen } from "lucide-react";
import { errorText, invoke, isUserRefusal } from "../api";
import { askConfirmation, showMessage } from "../common/dialogs";
import { formatDateTime } from "../common/dates";
import { formatAriary } from "../common/money";
import { Field } from "../components/Field";
import { RaisedButton } from "../components/RaisedButton";
import { openingAmount } from "./openingAmount";
import { CLOSING_CONFIRMATION, openingConfirmation } from "./shiftTexts";
import type { Shift } from "./types";

interface ShiftStatusPanelProps {
  // The open cash session; null when none is open, undefined until the first answer.
  current: Shift | null | undefined;
}

// A refusal of the core (a session already opened from another window, a fund beyond the
// shop's limit, a full disk) is shown as it stands. Any other failure shows nothing: it goes to
// the console and the panel keeps showing what the table holds.
function reportFailure(error: unknown, prefix: string) {
  if (isUserRefusal(error)) void showMessage(error.message);
  else console.error(`${prefix} : ${errorText(error)}`);
}

export function ShiftStatusPanel({ current }: ShiftStatusPanelProps) {
  const [fund, setFund] = useState("0");

  async function open() {
    const amount = openingAmount(fund);
    if (!(await askConfirmation(openingConfirmation(amount)))) return;
    try {
      await invoke("open_shift", { openBalance: amount });
      setFund("0");
    } catch (error) {
      reportFailure(error, "Ouverture de la recette impossible");
    }
  }

  async function close() {
    if (!(await askConfirmation(CLOSING_CONFIRMATION))) return;
    try {
      await invoke("close_shift");
    } catch (error) {
      reportFailure(error, "Fermeture de la recette impossible");
    }
  }

  return (
    <section aria-labelledby="shift-status" className="flex flex-col gap-5 rounded-3xl bg-wood-cream/95 p-6 shadow-xl">
      <h2 id="shift-status" className="text-lg font-black text-wood-dark">
        {"Statut Actuel: "}
        {current ? (
          <span className="text-emerald-600">OUVERT</span>
        ) : current === null ? (
          <span className="text-red-600">FERMÉ</span>
        ) : null}
      </h2>
      {current ? (
        <>
          <div className="flex flex-col gap-2 rounded-2xl border border-emerald-200 bg-emerald-50 p-4 text-sm text-wood-dark">
            <p>
              {"Ouvert depuis: "}
              <strong>{formatDateTime(current.openDate)}</strong>
            </p>
            <p>
              {"Fond de caisse initial: "}
              <strong>{formatAriary(current.openBalance)}</strong>
            </p>
          </div>
          <RaisedButton
            onClick={() => void close()}
            className="inline-flex items-center justify-center gap-2 px-5 py-3 text-sm font-black"
          >
            <LockKeyhole size={16} aria-hidden="true" />
            Fermer la Recette
          </RaisedButton>
        </>
      ) : current === null ? (
        <>
          <Field label="Fond de caisse initial (Ar)">
            <input
              type="number"
              value={fund}
              placeholder="0 Ar"
              onChange={(event) => setFund(event.target.value)}
              className="rounded-xl border border-wood-muted/30 bg-white px-3 py-2 text-lg font-bold text-wood-dark outline-none focus:border-rosewood-light"
            />
          </Field>
          <RaisedButton
            onClick={() => void open()}
            className="inline-flex items-center justify-center gap-2 px-5 py-3 text-sm font-black"
          >
            <LockKeyholeOpen size={16} aria-hidden="true" />
            Ouvrir la Recette
          </RaisedButton>
        </>
      ) : null}
    </section>
  );
}
