import { invoke, useWindowedList, type WindowAnswer } from "../api";
import { askConfirmation, cx, formatDateTime } from "../common";
import { RaisedButton, WindowedTable, bodyCell } from "../components";
import { reportActionFailure } from "./actionErrors";
import { manualCounts } from "./inventoryQueries";
import { COUNT_DELETION_QUESTION, NO_COUNT_LINE, differenceText, differenceTone, type DifferenceTone } from "./inventoryTexts";
import type { ManualCount } from "./types";

const ROW_HEIGHT = 40;
const TONE_CLASS: Record<DifferenceTone, string> = {
  even: "text-green-700",
  surplus: "text-blue-700",
  shortage: "text-red-700",
};

async function deleteCount(count: ManualCount) {
  if (!(await askConfirmation(COUNT_DELETION_QUESTION))) return;
  try {
    await invoke("delete_manual_count", { id: count.id });
  } catch (error) {
    reportActionFailure(error, "La suppression de la ligne d'inventaire a échoué.");
  }
}

function CountCells({ count: c }: { count: ManualCount }) {
  return (
    <>
      <td className={cx(bodyCell, "whitespace-nowrap")}>{formatDateTime(c.date)}</td>
      <td className={cx(bodyCell, "font-bold")} data-testid="count-name">
        {c.productName}
      </td>
      <td className={bodyCell}>{c.category || "-"}</td>
      <td className={bodyCell}>{c.theoreticalQty}</td>
      <td className={bodyCell}>{c.physicalQty}</td>
      <td className={cx(bodyCell, "font-black", TONE_CLASS[differenceTone(c.difference)])} data-testid="count-difference">
        {differenceText(c.difference)}
      </td>
      <td className={cx(bodyCell, "text-xs")}>{c.comment || "-"}</td>
      <td className={bodyCell}>
        <RaisedButton className="px-2 py-1 text-xs font-black" title="Supprimer" onClick={() => void deleteCount(c)}>
          Suppr.
        </RaisedButton>
      </td>
    </>
  );
}

// The counts the search finds, newest first. Counts pile up over the years: the core answers the
// rows in view and their number.
export function ManualCountLog({ search }: { search: string }) {
  const list = useWindowedList<ManualCount, WindowAnswer<ManualCount>>((window) => manualCounts.read(search, window), [search], manualCounts.tables);
  return (
    <section aria-label="Journal de l'inventaire manuel" className="overflow-x-auto rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
      <WindowedTable
        className="min-w-[760px]"
        heads={["Date", "Produit", "Catégorie", "Théorique", "Physique", "Écart", "Commentaire", "Action"]}
        list={list}
        estimatedRowHeight={ROW_HEIGHT}
        renderCells={(count) => <CountCells count={count} />}
        emptyText={NO_COUNT_LINE}
      />
    </section>
  );
}
