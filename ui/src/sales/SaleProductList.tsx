import { useSearchText, useWindowedList, type RowsFirstAnswer } from "../api";
import { DEFAULT_CATEGORY, cx, formatAriary, isLowStock } from "../common";
import { VirtualList, inputClass } from "../components";
import { NO_PRODUCT, SESSION_REQUIRED_NOTICE, groupSummary } from "./posTexts";
import { saleProductFigures, saleProducts } from "./queries";
import type { Product, SaleProductFigures, SaleProductGroup, SaleProductRow } from "./types";

interface SaleProductListProps {
  typed: string;
  onType: (text: string) => void;
  // Undefined until the open session is known: the products wait disabled, without the notice.
  sessionOpen: boolean | undefined;
  onPick: (product: Product) => void;
}

// A product button with its brand line, before the rows drawn are measured.
const ROW_HEIGHT = 84;

function brandLine(product: Product): string {
  const parts = [product.brand, product.model].filter((part): part is string => Boolean(part));
  return parts.length ? parts.join(" • ") : "Référence koralis";
}

// A group's heading; its figures once the figures of the search shown arrive.
function GroupHeading({ heading, figures }: { heading: string; figures: SaleProductGroup | undefined }) {
  return (
    <div className="flex items-baseline justify-between gap-3 px-1 pb-1 pt-3">
      <h3 className="text-xs font-black tracking-widest text-rosewood">{heading}</h3>
      <p className="text-[11px] font-bold text-wood-muted">{figures ? groupSummary(figures.count, figures.stock) : null}</p>
    </div>
  );
}

function ProductButton({ product: p, disabled, onPick }: { product: Product; disabled: boolean; onPick: (product: Product) => void }) {
  return (
    <div className="pb-2">
      <button
        type="button"
        disabled={disabled}
        onClick={() => onPick(p)}
        className="group flex w-full items-start justify-between gap-3 rounded-xl border border-wood-muted/25 bg-white p-3 text-left shadow-sm transition hover:border-rosewood hover:shadow-md disabled:cursor-not-allowed disabled:opacity-50"
      >
        <span className="flex min-w-0 flex-col">
          <span className={cx("text-[11px] font-black", isLowStock(p.currentStock) ? "text-red-600" : "text-emerald-700")}>STOCK: {p.currentStock}</span>
          <span className="truncate font-bold text-wood-dark" data-testid="pos-product-name">
            {p.name}
          </span>
          <span className="text-xs text-wood-muted">{p.category || DEFAULT_CATEGORY}</span>
          <span className="text-xs text-wood-muted">{brandLine(p)}</span>
          {p.serialNumber ? <span className="text-xs text-wood-muted">Série/IMEI : {p.serialNumber}</span> : null}
        </span>
        <span className="flex shrink-0 flex-col items-end gap-1">
          <span className="whitespace-nowrap font-black text-wood-dark">{formatAriary(p.sellPrice)}</span>
          <span aria-hidden="true" className="rounded-full bg-rosewood px-2 text-sm font-black text-wood-cream opacity-0 transition group-hover:opacity-100">
            +
          </span>
        </span>
      </button>
    </div>
  );
}

// The products in stock, grouped under their category's heading in the shop's order. One record
// per serial-numbered phone, so the list grows with the shop: the core answers the rows in view of
// the whole grouped list (headings and products) first, then its figures over every match.
export function SaleProductList({ typed, onType, sessionOpen, onPick }: SaleProductListProps) {
  const search = useSearchText(typed);
  const list = useWindowedList<SaleProductRow, RowsFirstAnswer<SaleProductRow>, SaleProductFigures>(
    (window) => saleProducts.read(search, window),
    [search],
    saleProducts.tables,
    { read: () => saleProductFigures.read(search), tables: saleProductFigures.tables },
  );
  const groupFigures = new Map(list.figures?.groups.map((group) => [group.heading, group]));

  return (
    <section aria-labelledby="pos-title" className="flex min-h-[24rem] flex-1 flex-col gap-3 rounded-3xl bg-wood-cream/95 p-4 shadow-xl">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h1 id="pos-title" className="text-xl font-black text-wood-dark">
          Vente directe koralis
        </h1>
        <input
          className={cx(inputClass, "max-w-md flex-1")}
          type="search"
          aria-label="Chercher un produit"
          placeholder="Chercher téléphone, tablette, PC, accessoire..."
          value={typed}
          onChange={(e) => onType(e.target.value)}
        />
      </div>
      {sessionOpen !== false ? null : (
        <p role="alert" className="rounded-xl bg-red-100 px-3 py-2 text-sm font-black text-red-700">
          {SESSION_REQUIRED_NOTICE}
        </p>
      )}
      <div className="min-h-0 flex-1 overflow-auto pr-1" data-scroll-area aria-label="Produits en stock" role="region">
        <VirtualList
          list={list}
          estimatedRowHeight={ROW_HEIGHT}
          empty={<p className="py-10 text-center text-sm font-bold text-wood-muted">{NO_PRODUCT}</p>}
          renderRow={(row) =>
            "group" in row ? (
              <GroupHeading heading={row.group.heading} figures={groupFigures.get(row.group.heading)} />
            ) : <ProductButton product={row.product} disabled={!sessionOpen} onPick={onPick} />
          }
        />
      </div>
    </section>
  );
}
