import { useWindowedList, type RowsFirstAnswer } from "../api";
import { DEFAULT_CATEGORY, cx, formatAriary } from "../common";
import { WindowedTable, bodyCell } from "../components";
import { inventoryFigures, inventoryProducts } from "./inventoryQueries";
import { brandAndModel } from "./productDisplay";
import type { InventoryFigures, Product } from "./types";

const ROW_HEIGHT = 36;
// Stands for a figure until the figures of the search shown arrive.
const FIGURE_PENDING = "–";

function Figure({ label, value, testId }: { label: string; value: string; testId: string }) {
  return (
    <div className="rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
      <p className="text-[11px] font-bold uppercase tracking-wide text-wood-muted">{label}</p>
      <p className="mt-1 text-xl font-black text-wood-dark" data-testid={testId}>
        {value}
      </p>
    </div>
  );
}

function InventoryCells({ product: p }: { product: Product }) {
  return (
    <>
      <td className={bodyCell}>{p.category || DEFAULT_CATEGORY}</td>
      <td className={cx(bodyCell, "font-bold")} data-testid="inventory-name">
        {p.name}
      </td>
      <td className={bodyCell}>{brandAndModel(p)}</td>
      <td className={bodyCell}>{p.serialNumber || "-"}</td>
      <td className={bodyCell}>{p.currentStock}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.buyPrice)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.buyPrice * p.currentStock)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.sellPrice)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.sellPrice * p.currentStock)}</td>
    </>
  );
}

// The products the search finds, by category then name. The list grows with the shop: the core
// answers the rows in view first, then the count and the three totals over every match as their
// own answer (a dash stands for each total until they arrive).
export function AutomaticInventory({ search }: { search: string }) {
  const list = useWindowedList<Product, RowsFirstAnswer<Product>, InventoryFigures>((window) => inventoryProducts.read(search, window), [search], inventoryProducts.tables, {
    read: () => inventoryFigures.read(search),
    tables: inventoryFigures.tables,
  });
  const totals = list.figures?.totals;
  return (
    <section aria-label="Inventaire automatique" className="flex flex-col gap-4">
      <div className="grid grid-cols-1 gap-4 md:grid-cols-3">
        <Figure label="Quantité totale" value={totals ? String(totals.quantity) : FIGURE_PENDING} testId="inventory-quantity" />
        <Figure label="Valeur achat" value={totals ? formatAriary(totals.buyValue) : FIGURE_PENDING} testId="inventory-buy-value" />
        <Figure label="Valeur vente" value={totals ? formatAriary(totals.sellValue) : FIGURE_PENDING} testId="inventory-sell-value" />
      </div>
      <div className="overflow-x-auto rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
        <WindowedTable
          className="min-w-[1000px]"
          heads={["Catégorie", "Produit", "Marque / Modèle", "IMEI / Série", "Qté", "P.U Achat", "Valeur Achat", "P.U Vente", "Valeur Vente"]}
          list={list}
          estimatedRowHeight={ROW_HEIGHT}
          renderCells={(product) => <InventoryCells product={product} />}
          emptyText="Aucun produit trouvé."
        />
      </div>
    </section>
  );
}
