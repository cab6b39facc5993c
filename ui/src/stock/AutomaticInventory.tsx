import { useWindowedList } from "../api";
import { DEFAULT_CATEGORY, cx, formatAriary } from "../common";
import { WindowedTable, bodyCell } from "../components";
import { inventoryProducts } from "./inventoryQueries";
import { brandAndModel } from "./productDisplay";
import type { InventoryAnswer, Product } from "./types";

const ROW_HEIGHT = 36;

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
// answers the rows in view with the count and the three totals over every match.
export function AutomaticInventory({ search }: { search: string }) {
  const list = useWindowedList<Product, InventoryAnswer>((window) => inventoryProducts.read(search, window), [search], inventoryProducts.tables);
  const totals = list.answer?.totals;
  return (
    <section aria-label="Inventaire automatique" className="flex flex-col gap-4">
      <div className="grid grid-cols-1 gap-4 md:grid-cols-3">
        <Figure label="Quantité totale" value={String(totals?.quantity ?? 0)} testId="inventory-quantity" />
        <Figure label="Valeur achat" value={formatAriary(totals?.buyValue ?? 0)} testId="inventory-buy-value" />
        <Figure label="Valeur vente" value={formatAriary(totals?.sellValue ?? 0)} testId="inventory-sell-value" />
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
