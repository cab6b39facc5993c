import { DateField, RaisedButton, inputClass } from "../components";
import { choosePayment, isChosen, type Invoice, type PaymentChoice } from "./invoice";
import { creditNotice } from "./posTexts";

interface PaymentBlockProps {
  invoice: Invoice;
  total: number;
  onChange: (invoice: Invoice) => void;
}

const CHOICES: { choice: PaymentChoice; label: string }[] = [
  { choice: "CASH", label: "ESPÈCE" },
  { choice: "MOBILE_MONEY", label: "M-MONEY" },
  { choice: "CREDIT", label: "DETTE CLIENT" },
];

export function PaymentBlock({ invoice, total, onChange }: PaymentBlockProps) {
  return (
    <div className="flex flex-col gap-2">
      <p className="text-[11px] font-black uppercase tracking-wide text-wood-muted">Séquence Paiement</p>
      <div className="grid grid-cols-3 gap-2">
        {CHOICES.map(({ choice, label }) => (
          <RaisedButton
            key={choice}
            look={isChosen(invoice, choice) ? "primary" : "light"}
            aria-pressed={isChosen(invoice, choice)}
            className="px-1 py-2 text-[11px] font-black"
            onClick={() => onChange(choosePayment(invoice, choice))}
          >
            {label}
          </RaisedButton>
        ))}
      </div>
      {invoice.paymentMethod === "MOBILE_MONEY" ? (
        <input
          className={inputClass}
          aria-label="Référence Mobile Money"
          placeholder="Réf Mobile Money..."
          value={invoice.paymentRef}
          onChange={(e) => onChange({ ...invoice, paymentRef: e.target.value })}
        />
      ) : null}
      {invoice.isCredit ? (
        <div className="flex flex-col gap-2 rounded-xl bg-amber-50 p-3 text-xs text-amber-900">
          <p data-testid="credit-notice">{creditNotice(total)}</p>
          <label className="flex flex-col gap-1 font-bold">
            Date de règlement client
            <DateField value={invoice.dueDay} onChange={(dueDay) => onChange({ ...invoice, dueDay })} />
          </label>
        </div>
      ) : null}
    </div>
  );
}
