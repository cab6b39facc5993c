import { useRef, useState } from "react";
import { useLiveQuery } from "../api";
import { askConfirmation, showMessage } from "../common";
import { addProduct, newRowId } from "./cart";
import { NEW_INVOICE, clearedInvoice, invoiceFromSale, type Invoice } from "./invoice";
import { readDefaultInvoiceFormat, storeDefaultInvoiceFormat, type InvoiceFormat } from "./invoiceFormat";
import { InvoicePanel } from "./InvoicePanel";
import { printInvoice } from "./printInvoice";
import { deleteSales, openCashSession, recordSale, saleForModification, salesFound } from "./queries";
import { deleteSalesOfHistory, reopenSale, validateInvoice, type PosDialogs } from "./saleFlows";
import { SaleProductList } from "./SaleProductList";
import { SaleSuccessView } from "./SaleSuccessView";
import { SalesHistorySection } from "./SalesHistorySection";
import type { Product } from "./types";

const dialogs: PosDialogs = { showMessage, askConfirmation, log: (line) => console.error(line) };
const saleServices = { record: recordSale, print: printInvoice, storeDefaultFormat: storeDefaultInvoiceFormat };
const deletionServices = { found: (ids: readonly number[], search: string) => salesFound(search).read(ids), remove: deleteSales };

// The point of sale: products picked from the grouped list into the invoice, the customer and the
// payment chosen, the sale recorded and printed; recorded sales reopened, modified or deleted from
// the history. Leaving the screen drops the invoice in progress.
export default function PosScreen() {
  const shift = useLiveQuery(openCashSession.read, [], openCashSession.tables);
  const sessionOpen = Boolean(shift);
  const [invoice, setInvoice] = useState<Invoice>(NEW_INVOICE);
  const [format, setFormat] = useState<InvoiceFormat>(readDefaultInvoiceFormat);
  const [makeDefault, setMakeDefault] = useState(false);
  const [productSearch, setProductSearch] = useState("");
  const [historySearch, setHistorySearch] = useState("");
  // The last sale recorded, while its success view is shown.
  const [recorded, setRecorded] = useState<number | null>(null);
  // One validation at a time: a second click while the first is asked or recorded does nothing.
  const validating = useRef(false);

  function pick(product: Product) {
    const change = addProduct(invoice.lines, product);
    if ("refusal" in change) void showMessage(change.refusal);
    else setInvoice((current) => ({ ...current, lines: change.lines }));
  }

  async function validate() {
    if (validating.current) return;
    validating.current = true;
    try {
      const saleId = await validateInvoice(invoice, { sessionOpen, format, makeDefault }, dialogs, saleServices);
      if (saleId === undefined) return;
      setInvoice(clearedInvoice);
      setRecorded(saleId);
    } finally {
      validating.current = false;
    }
  }

  async function reopen(saleId: number) {
    const sale = await reopenSale(saleId, invoice.lines.length === 0, dialogs, saleForModification);
    if (sale) setInvoice(invoiceFromSale(sale, newRowId));
  }

  // Answers the sales deleted, which the history unticks.
  async function remove(ids: readonly number[], search: string): Promise<number[]> {
    const deleted = await deleteSalesOfHistory(ids, search, dialogs, deletionServices);
    // The sale being modified is gone: back to a new sale.
    setInvoice((current) => (current.modifiedSaleId !== null && deleted.includes(current.modifiedSaleId) ? clearedInvoice(current) : current));
    return deleted;
  }

  if (recorded !== null) {
    return <SaleSuccessView saleId={recorded} format={format} onNewSale={() => setRecorded(null)} />;
  }

  return (
    <div className="grid gap-5 min-[1280px]:h-[calc(100vh-180px)] min-[1280px]:grid-cols-[minmax(0,1fr)_320px]">
      <div className="flex min-h-0 flex-col gap-5 max-[1279px]:h-[calc(100vh-180px)]">
        <SaleProductList
          typed={productSearch}
          onType={setProductSearch}
          sessionOpen={shift === undefined ? undefined : sessionOpen}
          onPick={pick}
        />
        <div className="flex max-h-[45%] min-h-0 flex-col">
          <SalesHistorySection
            typed={historySearch}
            onType={setHistorySearch}
            onDelete={remove}
            onReopen={(row) => void reopen(row.id)}
          />
        </div>
      </div>
      <div className="flex min-h-0 flex-col max-[1279px]:min-h-[40rem]">
        <InvoicePanel
          invoice={invoice}
          onInvoice={setInvoice}
          sessionOpen={sessionOpen}
          format={format}
          onFormat={setFormat}
          makeDefault={makeDefault}
          onMakeDefault={setMakeDefault}
          onValidate={() => void validate()}
          onCancelModification={() => setInvoice(clearedInvoice)}
        />
      </div>
    </div>
  );
}
