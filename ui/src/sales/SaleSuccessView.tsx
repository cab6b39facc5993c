import { CheckCircle2 } from "lucide-react";
import { errorText } from "../api";
import { invoiceNumber, showMessage } from "../common";
import { RaisedButton } from "../components";
import type { InvoiceFormat } from "./invoiceFormat";
import { PRINT_FAILED } from "./posTexts";
import { printInvoice } from "./printInvoice";

interface SaleSuccessViewProps {
  saleId: number;
  format: InvoiceFormat;
  onNewSale: () => void;
}

// What the owner sees once a sale is recorded: its invoice number, and the same invoice printed
// again on request.
export function SaleSuccessView({ saleId, format, onNewSale }: SaleSuccessViewProps) {
  async function reprint() {
    try {
      await printInvoice(saleId, format);
    } catch (error) {
      console.error(`${PRINT_FAILED} ${errorText(error)}`);
      void showMessage(PRINT_FAILED);
    }
  }

  return (
    <section aria-labelledby="sale-done" className="mx-auto flex max-w-xl flex-col items-center gap-4 rounded-3xl bg-wood-cream/95 p-10 text-center shadow-xl">
      <CheckCircle2 size={96} className="text-emerald-600" aria-hidden="true" />
      <h1 id="sale-done" className="text-3xl font-black text-wood-dark">
        Vente Validée !
      </h1>
      <p className="text-lg font-bold text-wood-dark" data-testid="invoice-number">
        Facture générée: {invoiceNumber(saleId)}
      </p>
      <p className="text-sm text-wood-muted">Format actuel : {format === "THERMAL" ? "Facture à papier thermique" : "Facture A4 standard"}</p>
      <div className="mt-2 flex gap-3">
        <RaisedButton look="light" className="px-5 py-3 text-sm font-black" onClick={onNewSale}>
          Nouvelle Vente
        </RaisedButton>
        <RaisedButton className="px-5 py-3 text-sm font-black" onClick={() => void reprint()}>
          Imprimer Facture
        </RaisedButton>
      </div>
    </section>
  );
}
