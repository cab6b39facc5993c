import { useRef } from "react";
import { CircleCheck, FileText } from "lucide-react";
import { errorText, isUserRefusal, saveDocument, useWindowedList, type WindowAnswer } from "../../api";
import { cx, showMessage } from "../../common";
import { RaisedButton, useVirtualRows } from "../../components";
import type { Product } from "../../stock/types";
import { lowStock } from "./dashboardQueries";
import { LOW_STOCK_PRINT_FAILED, NO_LOW_STOCK } from "./dashboardTexts";

const ROW_HEIGHT = 44;
// The list scrolls beyond this.
const PANEL_HEIGHT = 320;

async function printLowStock(count: number) {
  if (count === 0) {
    void showMessage(NO_LOW_STOCK);
    return;
  }
  try {
    await saveDocument("low_stock_document");
  } catch (error) {
    if (isUserRefusal(error)) {
      void showMessage(error.message);
      return;
    }
    console.error(`${LOW_STOCK_PRINT_FAILED} ${errorText(error)}`);
    void showMessage(LOW_STOCK_PRINT_FAILED);
  }
}

// The products at 5 or fewer, in store order. A shop of serial-numbered phones may hold thousands
// at a stock of one: the panel scrolls on its own and draws only the entries in view.
export function LowStockPanel({ className }: { className?: string }) {
  const list = useWindowedList<Product, WindowAnswer<Product>>(lowStock.read, [], lowStock.tables);
  const anchor = useRef<HTMLUListElement>(null);
  const rows = useVirtualRows(anchor, list.matchCount, ROW_HEIGHT, list.showRows);
  const none = list.answer !== undefined && list.matchCount === 0;

  return (
    <div className={cx("flex flex-col gap-3", className)}>
      <section aria-labelledby="low-stock-title" className="rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm">
        <h2 id="low-stock-title" className="mb-3 flex items-center gap-2 text-sm font-black uppercase tracking-wide text-rosewood">
          <span className="relative flex h-2.5 w-2.5" aria-hidden="true">
            <span className="absolute inline-flex h-full w-full animate-ping rounded-full bg-orange-400 opacity-75" />
            <span className="relative inline-flex h-2.5 w-2.5 rounded-full bg-orange-500" />
          </span>
          Alertes Stock Bas Koralis
        </h2>
        {none ? (
          <p className="flex items-center gap-2 py-4 font-black text-emerald-700">
            <CircleCheck size={18} aria-hidden="true" /> Stock Optimisé
          </p>
        ) : null}
        {/* Always there, empty or not: the virtual rows keep the scroll area they found at first. Its
            height is set from the count, as the rows are drawn only within the height it has. */}
        <div className="overflow-y-auto" style={{ height: Math.min(PANEL_HEIGHT, list.matchCount * ROW_HEIGHT) }} data-scroll-area>
          <ul ref={anchor} aria-label="Produits en stock bas">
            <li aria-hidden="true" style={{ height: rows.before }} />
            {rows.items.map((item) => {
              const product = list.rowAt(item.index);
              return (
                <li
                  key={item.key}
                  data-index={item.index}
                  ref={rows.measure}
                  className="flex items-center justify-between gap-3 border-b border-wood-soft py-2 text-[13px]"
                  style={product ? undefined : { height: ROW_HEIGHT }}
                >
                  {product ? (
                    <>
                      <span className="font-bold">{product.name}</span>
                      <span className="whitespace-nowrap font-black text-red-600">QTE: {product.currentStock}</span>
                    </>
                  ) : null}
                </li>
              );
            })}
            <li aria-hidden="true" style={{ height: rows.after }} />
          </ul>
        </div>
      </section>
      <RaisedButton className="flex items-center justify-center gap-2 px-4 py-2 text-sm font-black" onClick={() => void printLowStock(list.matchCount)}>
        <FileText size={16} aria-hidden="true" /> Générer PDF Stocks Bas Koralis
      </RaisedButton>
    </div>
  );
}
