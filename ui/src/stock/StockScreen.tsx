import { useMemo, useState } from "react";
import { useLiveQuery, useSearchText } from "../api";
import { RaisedButton } from "../components";
import { EntryHistorySection } from "./EntryHistorySection";
import { ProductEditDialog } from "./ProductEditDialog";
import { ProductEntryForm } from "./ProductEntryForm";
import { ProductTable } from "./ProductTable";
import { EMPTY_ORDER, PurchaseOrderPanel } from "./PurchaseOrderPanel";
import { freeUnitNames, stockTotals } from "./queries";
import type { Product } from "./types";

// What the shop holds and what it is worth, where arrivals are recorded, stock corrected and the
// entry history cleaned.
export default function StockScreen() {
  const totals = useLiveQuery(stockTotals.read, [], stockTotals.tables);
  const unitNames = useLiveQuery(freeUnitNames.read, [], freeUnitNames.tables);
  // The unit selectors list the free units in use as products holding them would.
  const freeUnits = useMemo(() => (unitNames ?? []).map((otherUnit) => ({ unit: "autre", otherUnit })), [unitNames]);
  const [entryOpen, setEntryOpen] = useState(false);
  const [orderOpen, setOrderOpen] = useState(false);
  const [editing, setEditing] = useState<Product | undefined>(undefined);
  const [typedSearch, setTypedSearch] = useState("");
  const productSearch = useSearchText(typedSearch);
  // Kept while the panel is closed; dropped with the screen.
  const [order, setOrder] = useState(EMPTY_ORDER);

  return (
    <div className="flex flex-col gap-5">
      {editing ? <ProductEditDialog product={editing} freeUnits={freeUnits} onClose={() => setEditing(undefined)} /> : null}
      <header className="flex flex-wrap items-end justify-between gap-4 rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
        <div>
          <p className="text-xs font-bold uppercase tracking-widest text-rosewood-light">Téléphones • Tablettes • Ordinateurs • Accessoires</p>
          <h1 className="text-2xl font-black tracking-wide text-wood-dark">GESTION DU STOCK KORALIS</h1>
        </div>
        <div className="flex gap-3">
          <RaisedButton look="light" className="px-4 py-2 text-sm font-bold" aria-pressed={orderOpen} onClick={() => setOrderOpen(!orderOpen)}>
            {orderOpen ? "Fermer bon de commande" : "Établir bon de commande"}
          </RaisedButton>
          <RaisedButton className="px-4 py-2 text-sm font-bold" aria-pressed={entryOpen} onClick={() => setEntryOpen(!entryOpen)}>
            {entryOpen ? "Annuler" : "Nouveau matériel"}
          </RaisedButton>
        </div>
      </header>
      {entryOpen ? <ProductEntryForm freeUnits={freeUnits} stockMargin={totals?.margin ?? 0} onClose={() => setEntryOpen(false)} /> : null}
      {orderOpen ? <PurchaseOrderPanel order={order} onChange={setOrder} productSearch={productSearch} /> : null}
      <ProductTable totals={totals} typed={typedSearch} search={productSearch} onTyped={setTypedSearch} onEdit={setEditing} />
      <EntryHistorySection />
    </div>
  );
}
