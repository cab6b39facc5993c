import { invoke, useWindowedList } from "../api";
import { DEFAULT_CATEGORY, askConfirmation, cx, formatAriary, formatDateTime, isLowStock, unitLabel } from "../common";
import { CountBadge, ListSearchBar, RaisedButton, VirtualTableBody, bodyCell, headCell, stripedRow } from "../components";
import { reportActionFailure } from "./actionErrors";
import { productEntryInstant, signedMargin } from "./productDisplay";
import { productList } from "./queries";
import { productDeletionConfirmation } from "./stockTexts";
import type { Product, StockTotals } from "./types";

interface ProductTableProps {
  totals: StockTotals | undefined;
  // The search field as typed, and the search the list is read with once typing pauses. The
  // screen holds both: the purchase order fills from what this search finds.
  typed: string;
  search: string;
  onTyped: (typed: string) => void;
  onEdit: (product: Product) => void;
}

const COLUMNS = 10;
// A row with a brand line and a serial number, before the rows drawn are measured.
const ROW_HEIGHT = 64;

function productSubtitle(product: Product): string {
  const parts = [product.brand, product.model].filter((part): part is string => Boolean(part));
  return parts.length ? parts.join(" • ") : unitLabel(product.unit, product.otherUnit);
}

async function deleteProduct(product: Product) {
  if (!(await askConfirmation(productDeletionConfirmation(product.name, product.currentStock)))) return;
  try {
    await invoke("delete_product", { id: product.id });
  } catch (error) {
    reportActionFailure(error, "La suppression du produit a échoué.");
  }
}

function ProductCells({ product: p, onEdit }: { product: Product; onEdit: (product: Product) => void }) {
  const margin = (p.sellPrice - p.buyPrice) * p.currentStock;
  return (
    <>
      <td className={cx(bodyCell, "w-24")}>{formatDateTime(productEntryInstant(p))}</td>
      <td className={cx(bodyCell, "min-w-44")}>
        <div className="font-bold" data-testid="product-name">
          {p.name}
        </div>
        <div className="text-xs text-wood-muted">{productSubtitle(p)}</div>
        {p.serialNumber ? <div className="text-xs text-wood-muted">Série/IMEI : {p.serialNumber}</div> : null}
        {p.warrantyMonths ? <div className="text-xs text-wood-muted">Garantie {p.warrantyMonths} mois</div> : null}
      </td>
      <td className={bodyCell}>{p.category || DEFAULT_CATEGORY}</td>
      <td className={bodyCell}>
        <span
          className={cx(
            "whitespace-nowrap rounded-full px-2 py-0.5 text-xs font-black",
            isLowStock(p.currentStock) ? "bg-red-100 text-red-700" : "bg-green-100 text-green-700",
          )}
        >
          {p.currentStock} {unitLabel(p.unit, p.otherUnit)}
        </span>
      </td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.buyPrice)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.buyPrice * p.currentStock)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.sellPrice)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatAriary(p.sellPrice * p.currentStock)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap font-bold", margin < 0 ? "text-red-700" : "text-green-700")}>{signedMargin(margin)}</td>
      <td className={cx(bodyCell, "whitespace-nowrap")}>
        <div className="flex gap-2">
          <RaisedButton look="light" className="px-2 py-1 text-xs font-black" title="Modifier le produit et le stock" onClick={() => onEdit(p)}>
            MODIF
          </RaisedButton>
          <RaisedButton className="px-2 py-1 text-xs font-black" title="Supprimer" onClick={() => void deleteProduct(p)}>
            SUPPR.
          </RaisedButton>
        </div>
      </td>
    </>
  );
}

// Every product in creation order. One record per serial-numbered phone, so the list grows with
// the shop: the core finds the matches and answers the rows in view with their count; the totals
// are over every product, whatever the search shows.
export function ProductTable({ totals, typed, search, onTyped, onEdit }: ProductTableProps) {
  const list = useWindowedList<Product, Awaited<ReturnType<typeof productList.read>>>(
    (window) => productList.read(search, window),
    [search],
    productList.tables,
  );

  return (
    <section aria-label="Produits" className="rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
      <ListSearchBar
        className="mb-3"
        label="Recherche produits"
        placeholder="Recherche : date, catégorie, marque, modèle, IMEI/série, prix, disponibilité..."
        typed={typed}
        onTyped={onTyped}
      >
        <CountBadge testId="product-count">{list.matchCount} RÉFÉRENCES</CountBadge>
      </ListSearchBar>
      <div className="overflow-x-auto">
        <table className="w-full min-w-[1100px] border-collapse text-[13px]">
          <thead className="bg-wood-brown text-wood-cream">
            <tr>
              <th className={headCell}>Date d'entrée</th>
              <th className={headCell}>PRODUIT</th>
              <th className={headCell}>Catégorie</th>
              <th className={headCell}>Disponibilité</th>
              <th className={headCell}>P.U Achat</th>
              <th className={headCell}>Total Achat</th>
              <th className={headCell}>P.U Vente</th>
              <th className={headCell}>Total Vente</th>
              <th className={headCell}>Marge totale</th>
              <th className={headCell}>
                <span className="sr-only">Actions</span>
              </th>
            </tr>
          </thead>
          <VirtualTableBody
            list={list}
            columns={COLUMNS}
            estimatedRowHeight={ROW_HEIGHT}
            rowClassName={stripedRow}
            renderCells={(product) => <ProductCells product={product} onEdit={onEdit} />}
          />
          <tfoot className="bg-wood-soft font-black">
            <tr>
              <td className={bodyCell} colSpan={5}>
                Totaux généraux
              </td>
              <td className={cx(bodyCell, "whitespace-nowrap")} data-testid="total-buy">
                {formatAriary(totals?.buy ?? 0)}
              </td>
              <td className={bodyCell} />
              <td className={cx(bodyCell, "whitespace-nowrap")} data-testid="total-sell">
                {formatAriary(totals?.sell ?? 0)}
              </td>
              <td className={cx(bodyCell, "whitespace-nowrap")} data-testid="total-margin">
                {signedMargin(totals?.margin ?? 0)}
              </td>
              <td className={bodyCell} />
            </tr>
          </tfoot>
        </table>
      </div>
    </section>
  );
}
