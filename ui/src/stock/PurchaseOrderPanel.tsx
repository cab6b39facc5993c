import { Trash2 } from "lucide-react";
import { useState, type Dispatch, type SetStateAction } from "react";
import { invoke, saveDocument } from "../api";
import { cx, formatAriary, showMessage } from "../common";
import { Field, RaisedButton, SearchChoice, TableHead, bodyCell, inputClass, stripedRow } from "../components";
import { supplierChoices } from "../money/contactChoices";
import type { Contact } from "../money/types";
import { reportActionFailure } from "./actionErrors";
import { brandAndModel } from "./productDisplay";
import {
  NO_LOW_STOCK,
  NO_ORDER_LINE,
  NO_SUPPLIER_CHOSEN,
  ORDER_PDF_FAILED,
  cellNumber,
  documentLines,
  lineTotal,
  orderLineFrom,
  orderTotal,
  withKey,
  type OrderLine,
} from "./purchaseOrder";
import { lowStockOrderLines, productChoices } from "./queries";
import type { Product } from "./types";

// The order being prepared. It belongs to the stock screen: closing the panel keeps it, leaving
// the screen drops it.
export interface PurchaseOrderDraft {
  lines: OrderLine[];
  supplier: Contact | undefined;
  product: Product | undefined;
  quantity: string;
  price: string;
}

export const EMPTY_ORDER: PurchaseOrderDraft = { lines: [], supplier: undefined, product: undefined, quantity: "1", price: "" };

interface PurchaseOrderPanelProps {
  order: PurchaseOrderDraft;
  onChange: Dispatch<SetStateAction<PurchaseOrderDraft>>;
  // The stock list's search as it reads it: "Remplir par stock bas" takes what it finds.
  productSearch: string;
}

// A quantity or price of a line, editable in place. The field keeps what is typed; the line
// stores it as a number (empty or not a number: 0).
function NumberCell({ value, label, min, onValue }: { value: number; label: string; min: number; onValue: (value: number) => void }) {
  const [text, setText] = useState(String(value));
  return (
    <input
      className={cx(inputClass, "w-28 py-1 text-right")}
      type="number"
      step="any"
      min={min}
      aria-label={label}
      value={text}
      onChange={(e) => {
        setText(e.target.value);
        onValue(cellNumber(e.target.value));
      }}
    />
  );
}

function OrderLines({ lines, onLines }: { lines: OrderLine[]; onLines: (change: (lines: OrderLine[]) => OrderLine[]) => void }) {
  const edit = (key: string, part: Partial<OrderLine>) => onLines((current) => current.map((line) => (line.key === key ? { ...line, ...part } : line)));
  return (
    <table className="w-full min-w-[900px] border-collapse text-[13px]">
      <TableHead heads={["Produit", "Catégorie", "Stock actuel", "Qté commandée", "P.U estimé", "Total", "Action"]} />
      <tbody>
        {lines.length === 0 ? (
          <tr>
            <td colSpan={7} className="py-3 text-center text-wood-muted">
              Aucune ligne ajoutée au bon de commande.
            </td>
          </tr>
        ) : null}
        {lines.map((line, index) => (
          <tr key={line.key} className={stripedRow(index)}>
            <td className={bodyCell}>
              <p className="font-bold" data-testid="order-line-name">
                {line.name}
              </p>
              <p className="text-xs text-wood-muted">{brandAndModel(line, "Référence koralis")}</p>
            </td>
            <td className={bodyCell}>{line.category}</td>
            <td className={bodyCell}>{line.currentStock}</td>
            <td className={bodyCell}>
              <NumberCell value={line.quantity} min={1} label={`Qté commandée, ${line.name}`} onValue={(quantity) => edit(line.key, { quantity })} />
            </td>
            <td className={bodyCell}>
              <NumberCell value={line.unitPrice} min={0} label={`P.U estimé, ${line.name}`} onValue={(unitPrice) => edit(line.key, { unitPrice })} />
            </td>
            <td className={cx(bodyCell, "whitespace-nowrap font-bold")} data-testid="order-line-total">
              {formatAriary(lineTotal(line))}
            </td>
            <td className={bodyCell}>
              <RaisedButton look="light" className="px-2 py-1" title="Retirer la ligne" aria-label={`Retirer ${line.name}`} onClick={() => onLines((current) => current.filter((other) => other.key !== line.key))}>
                <Trash2 size={14} aria-hidden="true" />
              </RaisedButton>
            </td>
          </tr>
        ))}
      </tbody>
      <tfoot>
        <tr className="bg-wood-soft font-black text-wood-dark">
          <td colSpan={5} className={bodyCell}>
            Total estimé du bon de commande
          </td>
          <td colSpan={2} className={cx(bodyCell, "whitespace-nowrap")} data-testid="order-total">
            {formatAriary(orderTotal(lines))}
          </td>
        </tr>
      </tfoot>
    </table>
  );
}

// An order to a supplier, printed as a PDF. It writes nothing: goods come in through the entry
// form, supplier debts through the debts screen.
export function PurchaseOrderPanel({ order, onChange, productSearch }: PurchaseOrderPanelProps) {
  const [working, setWorking] = useState(false);
  const change = (part: Partial<PurchaseOrderDraft>) => onChange((current) => ({ ...current, ...part }));
  const onLines = (edit: (lines: OrderLine[]) => OrderLine[]) => onChange((current) => ({ ...current, lines: edit(current.lines) }));

  function addLine() {
    const line = orderLineFrom(order.product, order.quantity, order.price);
    if (typeof line === "string") {
      void showMessage(line);
      return;
    }
    onChange((current) => ({ ...current, lines: [...current.lines, line], product: undefined, quantity: "1", price: "" }));
  }

  async function fillWithLowStock() {
    setWorking(true);
    try {
      const proposed = await lowStockOrderLines(productSearch);
      if (proposed.length === 0) {
        void showMessage(NO_LOW_STOCK);
        return;
      }
      change({ lines: proposed.map(withKey) });
    } catch (error) {
      reportActionFailure(error, "Le remplissage par stock bas a échoué.");
    } finally {
      setWorking(false);
    }
  }

  async function generatePdf() {
    if (!order.supplier) {
      void showMessage(NO_SUPPLIER_CHOSEN);
      return;
    }
    if (order.lines.length === 0) {
      void showMessage(NO_ORDER_LINE);
      return;
    }
    setWorking(true);
    try {
      // The supplier as it stands now: edited since it was chosen, or deleted.
      const supplier = await invoke<Contact | null>("get_record", { table: "contacts", id: order.supplier.id });
      if (!supplier) {
        change({ supplier: undefined });
        void showMessage(NO_SUPPLIER_CHOSEN);
        return;
      }
      await saveDocument("purchase_order_document", {
        supplier: { name: supplier.name, phone: supplier.phone ?? null, address: supplier.address ?? null },
        lines: documentLines(order.lines),
      });
    } catch (error) {
      reportActionFailure(error, ORDER_PDF_FAILED);
    } finally {
      setWorking(false);
    }
  }

  return (
    <section aria-label="Bon de commande fournisseur" className="flex flex-col gap-4 rounded-2xl border border-rosewood/20 bg-white/80 p-5 shadow-sm">
      <div className="flex flex-wrap items-start justify-between gap-3 rounded-xl bg-wood-brown p-4 text-wood-cream">
        <div>
          <p className="text-[11px] font-bold uppercase tracking-widest text-rosewood-light">Bon de commande dans l'application</p>
          <h2 className="text-lg font-black">Établir un bon de commande fournisseur</h2>
          <p className="text-sm opacity-90">Sélectionnez le fournisseur, ajoutez les lignes à commander, puis générez automatiquement le PDF.</p>
        </div>
        <div className="flex gap-2">
          <RaisedButton className="px-3 py-2 text-sm font-bold" disabled={working} onClick={() => void fillWithLowStock()}>
            Remplir par stock bas
          </RaisedButton>
          <RaisedButton look="light" className="px-3 py-2 text-sm font-bold" onClick={() => change({ lines: [] })}>
            Vider
          </RaisedButton>
        </div>
      </div>
      <div className="grid grid-cols-1 items-end gap-3 md:grid-cols-2 xl:grid-cols-[1fr_1.5fr_6rem_10rem_auto_auto]">
        <SearchChoice
          label="Fournisseur"
          noneText="Choisir un fournisseur"
          source={supplierChoices}
          entryText={(supplier) => supplier.name}
          chosen={order.supplier}
          onChoose={(supplier) => change({ supplier })}
        />
        <SearchChoice
          source={productChoices}
          label="Produit à commander"
          noneText="Choisir un produit du stock"
          entryText={(p) => `${p.name} — stock actuel : ${p.currentStock ?? 0}`}
          chosen={order.product}
          onChoose={(product) => change(product ? { product, price: String(product.buyPrice ?? 0) } : { product })}
        />
        <Field label="Qté">
          <input className={inputClass} type="number" step="any" min={1} value={order.quantity} onChange={(e) => change({ quantity: e.target.value })} />
        </Field>
        <Field label="P.U achat estimé">
          <input className={inputClass} type="number" step="any" min={0} placeholder="Prix unitaire" value={order.price} onChange={(e) => change({ price: e.target.value })} />
        </Field>
        <RaisedButton look="light" className="px-3 py-2 text-sm font-bold" onClick={addLine}>
          Ajouter la ligne
        </RaisedButton>
        <RaisedButton className="px-3 py-2 text-sm font-bold" disabled={working} onClick={() => void generatePdf()}>
          Générer PDF du bon
        </RaisedButton>
      </div>
      <div className="overflow-x-auto">
        <OrderLines lines={order.lines} onLines={onLines} />
      </div>
    </section>
  );
}
