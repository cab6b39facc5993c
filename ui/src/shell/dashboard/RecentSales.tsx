import { Printer } from "lucide-react";
import { errorText, useLiveQuery } from "../../api";
import { cx, formatAriary, showMessage } from "../../common";
import { IconButton, RaisedButton } from "../../components";
import { printInvoice } from "../../sales/printInvoice";
import { recentSales } from "./dashboardQueries";
import { REPRINT_FAILED, saleReference } from "./dashboardTexts";

const head = "px-3 py-2 text-left text-[11px] font-black uppercase tracking-wide";
const cell = "px-3 py-2";

async function reprint(saleId: number) {
  try {
    // No format: the default of the local settings decides.
    await printInvoice(saleId);
  } catch (error) {
    console.error(`${REPRINT_FAILED} ${errorText(error)}`);
    void showMessage(REPRINT_FAILED);
  }
}

// The five most recent sales, each with its invoice to print again.
export function RecentSales({ className }: { className?: string }) {
  const sales = useLiveQuery(recentSales.read, [], recentSales.tables);
  return (
    <section aria-labelledby="recent-sales-title" className={cx("rounded-2xl border border-rosewood/20 bg-white/90 p-4 shadow-sm", className)}>
      <div className="mb-3 flex items-center justify-between gap-3">
        <h2 id="recent-sales-title" className="text-sm font-black uppercase tracking-wide text-rosewood">
          Journal des Ventes Récentes
        </h2>
        {/* The full history lives with the point of sale; this heading button has no action of its own. */}
        <RaisedButton look="light" className="px-3 py-1.5 text-xs font-black">
          Historique Complet
        </RaisedButton>
      </div>
      <div className="overflow-x-auto">
        <table className="w-full border-collapse text-[13px]">
          <thead className="bg-wood-brown text-wood-cream">
            <tr>
              <th className={head}>REF #</th>
              <th className={head}>MONTANT</th>
              <th className={head}>MODE</th>
              <th className={head}>
                <span className="sr-only">Facture</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {(sales ?? []).map((sale) => (
              <tr key={sale.id} className="border-b border-wood-soft odd:bg-white even:bg-wood-cream">
                <td className={cx(cell, "font-black")}>{saleReference(sale.id)}</td>
                <td className={cx(cell, "whitespace-nowrap")}>{formatAriary(sale.totalAmount)}</td>
                <td className={cell}>{sale.paymentMethod}</td>
                <td className={cx(cell, "text-right")}>
                  <IconButton label="Rééditer la facture" icon={Printer} onClick={() => void reprint(sale.id)} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
