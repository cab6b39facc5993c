import type { Dispatch, SetStateAction } from "react";
import { cx, formatAriaryDigits, showMessage } from "../common";
import { RaisedButton } from "../components";
import { canIncrease, cartTotals, decrease, increase, removeLine, type CartChange } from "./cart";
import { CartLineBlock } from "./CartLineBlock";
import { CustomerBlock } from "./CustomerBlock";
import { validationBlock, type Invoice } from "./invoice";
import { InvoiceFormatBlock } from "./InvoiceFormatBlock";
import type { InvoiceFormat } from "./invoiceFormat";
import { PaymentBlock } from "./PaymentBlock";

interface InvoicePanelProps {
  invoice: Invoice;
  onInvoice: Dispatch<SetStateAction<Invoice>>;
  sessionOpen: boolean;
  format: InvoiceFormat;
  onFormat: (format: InvoiceFormat) => void;
  makeDefault: boolean;
  onMakeDefault: (on: boolean) => void;
  onValidate: () => void;
  onCancelModification: () => void;
}

// The invoice being built, or the recorded sale being modified: its lines, the customer, the
// format, the payment, and the total to pay with the validation button.
export function InvoicePanel(props: InvoicePanelProps) {
  const { invoice, onInvoice, sessionOpen } = props;
  const { lines } = invoice;
  const totals = cartTotals(lines);
  const filled = lines.length > 0;
  const modifying = invoice.modifiedSaleId !== null;

  function change(next: (current: Invoice) => CartChange) {
    const result = next(invoice);
    if ("refusal" in result) void showMessage(result.refusal);
    else onInvoice((current) => ({ ...current, lines: result.lines }));
  }

  return (
    <aside aria-labelledby="invoice-title" className="flex min-h-0 flex-col overflow-hidden rounded-3xl bg-wood-cream/95 shadow-xl">
      <div className="flex flex-col gap-1 border-b border-wood-muted/20 p-4">
        <h2 id="invoice-title" className="text-base font-black text-wood-dark">
          {modifying ? `Modification Facture #${invoice.modifiedSaleId}` : "Facturation koralis en cours"}
        </h2>
        {modifying ? (
          <button type="button" className="self-start text-xs font-bold text-rosewood underline" onClick={props.onCancelModification}>
            Annuler la modification
          </button>
        ) : null}
      </div>
      <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-auto p-4">
        {filled ? (
          <>
            <ol className="flex flex-col gap-2" aria-label="Lignes de la facture">
              {lines.map((line, index) => (
                <CartLineBlock
                  key={line.rowId}
                  rank={index + 1}
                  line={line}
                  canIncrease={canIncrease(lines, line)}
                  onIncrease={() => change((current) => increase(current.lines, line.rowId))}
                  onDecrease={() => onInvoice((current) => ({ ...current, lines: decrease(current.lines, line.rowId) }))}
                  onRemove={() => onInvoice((current) => ({ ...current, lines: removeLine(current.lines, line.rowId) }))}
                />
              ))}
            </ol>
            <CustomerBlock
              customer={invoice.customer}
              walkIn={invoice.walkIn}
              onCustomer={(customer) => onInvoice((current) => ({ ...current, customer }))}
              onWalkIn={(walkIn) => onInvoice((current) => ({ ...current, walkIn }))}
            />
            <InvoiceFormatBlock format={props.format} makeDefault={props.makeDefault} onFormat={props.onFormat} onMakeDefault={props.onMakeDefault} />
            <PaymentBlock invoice={invoice} total={totals.total} onChange={(next) => onInvoice(next)} />
          </>
        ) : (
          <p className="py-16 text-center text-lg font-black text-wood-muted">Facture Vide</p>
        )}
      </div>
      <div className={cx("flex flex-col gap-2 p-4 text-white", filled ? "bg-blue-700" : "bg-slate-400")} data-testid="invoice-footer">
        <div className="flex items-end justify-between">
          <div>
            <p className="text-xs font-bold uppercase tracking-wide opacity-80">Total à Régler</p>
            <p className="text-xs font-bold" data-testid="invoice-articles">
              {totals.articles} articles
            </p>
          </div>
          <p className="text-2xl font-black" data-testid="invoice-total">
            <span className="mr-1 text-sm">Ar</span>
            {formatAriaryDigits(totals.total)}
          </p>
        </div>
        <RaisedButton look="light" className="py-3 text-sm font-black" disabled={validationBlock(invoice, sessionOpen) !== undefined} onClick={props.onValidate}>
          {modifying ? "Enregistrer Modification" : "Valider la Transaction"}
        </RaisedButton>
      </div>
    </aside>
  );
}
