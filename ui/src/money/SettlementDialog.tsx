import { useState } from "react";
import { invoke } from "../api";
import { cx, formatAriary, formatDateTime } from "../common";
import { DateField, Dialog, Field, RaisedButton, inputClass } from "../components";
import { reportActionFailure } from "../stock/actionErrors";
import { SETTLEMENT_FAILED, SETTLEMENT_TEXTS, quoted } from "./debtTexts";
import type { DebtGroup, DebtLine, SettlementScope } from "./debtTypes";
import { debtsShownInDialog, settlementState, settlementTotal } from "./settlement";

interface SettlementDialogProps {
  // The group as it was when the dialog opened.
  group: DebtGroup;
  scope: SettlementScope;
  addToAccounting: boolean;
  onAccountingChange: (add: boolean) => void;
  onClose: () => void;
}

function DebtRow({ debt, index, scope }: { debt: DebtLine; index: number; scope: SettlementScope }) {
  const description = quoted(debt.description, "Sans description");
  if (scope === "ALL") {
    return (
      <li className="flex justify-between gap-3 py-1">
        <span>
          {index + 1}. {description} <span className="text-wood-muted">{formatDateTime(debt.date)}</span>
        </span>
        <span className="whitespace-nowrap font-bold">
          {formatAriary(debt.outstanding)}
          {debt.paid > 0 ? <span className="ml-1 font-normal text-green-700">({formatAriary(debt.paid)} déjà payé)</span> : null}
        </span>
      </li>
    );
  }
  const last = debt.lastPayment;
  return (
    <li className="py-1">
      <div className="flex justify-between gap-3">
        <span>{debt.description || "Sans description"}</span>
        <span className="whitespace-nowrap font-bold">{formatAriary(debt.outstanding)}</span>
      </div>
      {last ? (
        <div className="text-[11px] text-wood-muted">
          Dernier paiement : {formatAriary(last.amount)} le {formatDateTime(last.paymentDate)}
          {last.reason ? ` — Motif : ${last.reason}` : ""}
        </div>
      ) : null}
    </li>
  );
}

const ACCOUNTING_CHOICES = [
  { add: true, label: "Ajouter à la comptabilité", sub: "Entrée recette créée." },
  { add: false, label: "Externe seulement", sub: "Solde contact mis à jour." },
];

// The settlement of one contact's debts, from the debts screen or from the banner: the two share
// their layout and differ in their texts and in which debts they pay.
export function SettlementDialog({ group, scope, addToAccounting, onAccountingChange, onClose }: SettlementDialogProps) {
  const texts = SETTLEMENT_TEXTS[scope];
  const debts = debtsShownInDialog(group, scope);
  const total = settlementTotal(debts);
  const [typed, setTyped] = useState(String(total));
  const [reason, setReason] = useState("");
  const [nextDay, setNextDay] = useState("");
  const [busy, setBusy] = useState(false);
  const state = settlementState(typed, total, scope);

  async function confirm() {
    setBusy(true);
    try {
      await invoke("settle_debts", {
        contactId: group.contactId,
        scope,
        amount: Number.isFinite(state.amount) ? state.amount : null,
        reason,
        // The next payment concerns what is left: a full settlement records none.
        nextPaymentDay: state.partial && nextDay ? nextDay : undefined,
        addToAccounting,
      });
      onClose();
    } catch (error) {
      reportActionFailure(error, SETTLEMENT_FAILED);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Dialog title={`Règlement — ${group.contactName}`} onClose={onClose} className="max-w-xl">
      <p className="-mt-2 mb-4 text-sm font-bold text-red-700" data-testid="settlement-total">
        {texts.totalLine(total, debts.length)}
      </p>
      <div className="mb-4 rounded-xl border border-rosewood/20 bg-white p-3 text-xs">
        <h3 className="mb-1 font-black uppercase text-wood-muted">{texts.boxHeading}</h3>
        <ul className="divide-y divide-wood-soft">
          {debts.map((debt, index) => (
            <DebtRow key={debt.id} debt={debt} index={index} scope={scope} />
          ))}
        </ul>
      </div>
      <div className="flex flex-col gap-3">
        <Field label={texts.amountLabel}>
          <input
            type="number"
            min={1}
            max={total}
            step="any"
            placeholder={texts.amountPlaceholder(total)}
            value={typed}
            onChange={(e) => setTyped(e.target.value)}
            className={inputClass}
          />
        </Field>
        {state.partial ? (
          scope === "ALL" ? (
            <div className="grid grid-cols-2 gap-2 text-xs">
              <div className="rounded-xl bg-green-50 p-2">
                <div className="font-bold text-wood-muted">Montant payé</div>
                <div className="font-black text-green-700">{formatAriary(state.amount)}</div>
              </div>
              <div className="rounded-xl bg-red-50 p-2">
                <div className="font-bold text-wood-muted">Reste à payer</div>
                <div className="font-black text-red-700">{formatAriary(total - state.amount)}</div>
              </div>
            </div>
          ) : (
            <p className="text-xs font-bold text-red-700">
              Reste à payer après ce versement : {formatAriary(total - state.amount)}
            </p>
          )
        ) : null}
        {state.full ? <p className="rounded-xl bg-green-50 p-2 text-xs font-black text-green-700">{texts.fullHint}</p> : null}
        <Field label="Motif du paiement">
          <textarea
            rows={2}
            placeholder="Ex : acompte client, règlement partiel, avance, solde facture..."
            value={reason}
            onChange={(e) => setReason(e.target.value)}
            className={inputClass}
          />
        </Field>
        {state.partial ? (
          <Field label="Date prévue du prochain règlement">
            <DateField value={nextDay} onChange={setNextDay} />
          </Field>
        ) : null}
        <div role="radiogroup" aria-label="Comptabilité" className="grid grid-cols-2 gap-2">
          {ACCOUNTING_CHOICES.map((choice) => (
            <label
              key={choice.label}
              className={cx(
                "flex cursor-pointer items-start gap-2 rounded-xl border p-2 text-xs",
                addToAccounting === choice.add ? "border-rosewood bg-wood-soft" : "border-wood-muted/30 bg-white",
              )}
            >
              <input type="radio" name="accounting" checked={addToAccounting === choice.add} onChange={() => onAccountingChange(choice.add)} />
              <span>
                <span className="block font-black">{choice.label}</span>
                <span className="text-wood-muted">{choice.sub}</span>
              </span>
            </label>
          ))}
        </div>
        <div className="mt-2 flex justify-end gap-2">
          <RaisedButton look="light" className="px-4 py-2 text-sm font-black" onClick={onClose}>
            Annuler
          </RaisedButton>
          <RaisedButton className="px-4 py-2 text-sm font-black" disabled={state.confirmDisabled || busy} onClick={() => void confirm()}>
            {texts.confirm(state.full)}
          </RaisedButton>
        </div>
      </div>
    </Dialog>
  );
}
