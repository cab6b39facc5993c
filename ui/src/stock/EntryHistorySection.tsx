import { useState } from "react";
import { invoke, useListFigures, useLiveQuery, useSearchText } from "../api";
import { DEFAULT_CATEGORY, askConfirmation, cx, formatAriary, formatDateTime, showMessage, unitLabel } from "../common";
import { RaisedButton, TickAllBox, useTickedRows } from "../components";
import { reportActionFailure } from "./actionErrors";
import { inputClass } from "../components/inputStyle";
import { NO_TICKED_LINE, lineDeletionConfirmation, linesDeletionConfirmation, productCountLabel } from "./stockTexts";
import { allShownTicked } from "../common/ticking";
import { entryHistory, entryHistoryFigures, entryLinesFound } from "./queries";
import type { EntryHistoryLine } from "./types";

const head = "px-3 py-2 text-left text-[11px] font-black uppercase tracking-wide";
const cell = "px-3 py-2 align-top";
const FAILED = "La suppression de l'historique a échoué.";
const FIGURES_PENDING = "–";

// Every stock entry as its own dated line. Movements grow without bound, so the core finds the
// matching lines and answers the first 120; the count and totals over all matches follow as their
// own answer (a dash stands for them until the figures of the search shown arrive).
export function EntryHistorySection() {
  const [typed, setTyped] = useState("");
  const search = useSearchText(typed);
  const [open, setOpen] = useState(true);
  const history = useLiveQuery(
    async () => ({ search, answer: await entryHistory.read(search) }),
    [search],
    entryHistory.tables,
  );
  const figures = useListFigures(entryHistoryFigures.read, history?.search, entryHistoryFigures.tables);

  const lines = history?.answer.lines ?? [];
  const shownIds = lines.map((line) => line.movement.id);
  // The button, its question and the deletion count the ticked lines the search finds, shown or
  // beyond the 120; ticks the search hides wait for it to show them again.
  const ticks = useTickedRows(entryLinesFound(search, shownIds), [search]);
  const headTicked = allShownTicked(shownIds, ticks.ticked);

  async function deleteLine(line: EntryHistoryLine) {
    if (!(await askConfirmation(lineDeletionConfirmation(line.product.name)))) return;
    try {
      await invoke("delete_stock_entries", { ids: [line.movement.id] });
      ticks.tick([line.movement.id], false);
    } catch (error) {
      reportActionFailure(error, FAILED);
    }
  }

  async function deleteTicked() {
    const ids = ticks.shown;
    if (ids.length === 0) {
      void showMessage(NO_TICKED_LINE);
      return;
    }
    if (!(await askConfirmation(linesDeletionConfirmation(ids.length)))) return;
    try {
      await invoke("delete_stock_entries", { ids });
      ticks.tick(ids, false);
    } catch (error) {
      reportActionFailure(error, FAILED);
    }
  }

  return (
    <section aria-label="Historique des entrées produits" className="rounded-2xl border border-rosewood/20 bg-white/80 p-4 shadow-sm">
      <div className="mb-3 flex flex-wrap items-start justify-between gap-3">
        <div className="max-w-3xl">
          <h2 className="text-sm font-black tracking-wide text-rosewood">Historique des entrées produits</h2>
          <p className="mt-1 text-xs text-wood-muted">
            Les entrées restent séparées par date dans cet historique. Exemple : iPhone 15 Pro Max du 23 mai = 4 et iPhone 15 Pro Max du 30 mai =
            6, même si le tableau affiche 10 disponibles pour la vente.
          </p>
        </div>
        <div className="flex items-center gap-2">
          {ticks.shown.length > 0 ? (
            <RaisedButton className="px-3 py-1.5 text-xs font-black" onClick={() => void deleteTicked()}>
              Supprimer cochés ({ticks.shown.length})
            </RaisedButton>
          ) : null}
          <span className="whitespace-nowrap rounded-full bg-wood-brown px-3 py-1 text-xs font-black text-wood-cream" data-testid="entry-count">
            {figures?.matchCount ?? FIGURES_PENDING} ENTRÉES
          </span>
          <RaisedButton look="light" className="px-3 py-1.5 text-xs font-black" aria-expanded={open} onClick={() => setOpen(!open)}>
            {open ? "Cacher" : "Afficher"}
          </RaisedButton>
        </div>
      </div>
      {open ? (
        <>
          <input
            className={cx(inputClass, "mb-3")}
            type="search"
            aria-label="Recherche historique"
            placeholder="Recherche historique : date d'entrée, catégorie, marque, modèle, quantité, prix d'achat, prix de vente..."
            value={typed}
            onChange={(e) => setTyped(e.target.value)}
          />
          <div className="overflow-x-auto">
            <table className="w-full min-w-[1000px] border-collapse text-[13px]">
              <thead className="bg-wood-brown text-wood-cream">
                <tr>
                  <th className={head}>
                    <TickAllBox checked={headTicked} onChange={(on) => ticks.tick(shownIds, on)} />
                  </th>
                  <th className={head}>Date entrée</th>
                  <th className={head}>Produit</th>
                  <th className={head}>Quantité entrée</th>
                  <th className={head}>P.U Achat</th>
                  <th className={head}>P.U Vente</th>
                  <th className={head}>Total entrée</th>
                  <th className={head}>Commentaire</th>
                  <th className={head}>Action</th>
                </tr>
              </thead>
              <tbody>
                {lines.length === 0 ? (
                  <tr>
                    <td className={cx(cell, "text-center text-wood-muted")} colSpan={9}>
                      Aucune entrée trouvée
                    </td>
                  </tr>
                ) : (
                  lines.map((line) => {
                    const { movement: m, product: p } = line;
                    const cost = m.costPriceAtTime ?? 0;
                    return (
                      <tr key={m.id} className="border-b border-wood-soft odd:bg-white even:bg-wood-cream">
                        <td className={cell}>
                          <input
                            type="checkbox"
                            aria-label={`Cocher l'entrée ${p.name} du ${formatDateTime(m.date)}`}
                            checked={ticks.ticked.has(m.id)}
                            onChange={(e) => ticks.tick([m.id], e.target.checked)}
                          />
                        </td>
                        <td className={cx(cell, "whitespace-nowrap")}>{formatDateTime(m.date)}</td>
                        <td className={cx(cell, "min-w-40")}>
                          <div className="font-bold">{p.name}</div>
                          <div className="text-xs text-wood-muted">{p.category || DEFAULT_CATEGORY}</div>
                        </td>
                        <td className={cx(cell, "whitespace-nowrap font-bold text-green-700")}>
                          +{m.quantityAdded} {unitLabel(p.unit, p.otherUnit)}
                        </td>
                        <td className={cx(cell, "whitespace-nowrap")}>{formatAriary(cost)}</td>
                        <td className={cx(cell, "whitespace-nowrap")}>{formatAriary(m.sellPriceAtTime ?? p.sellPrice)}</td>
                        <td className={cx(cell, "whitespace-nowrap")}>{formatAriary(cost * m.quantityAdded)}</td>
                        <td className={cx(cell, "text-xs")}>{m.comment || "Entrée stock"}</td>
                        <td className={cell}>
                          <RaisedButton className="px-2 py-1 text-xs font-black" onClick={() => void deleteLine(line)}>
                            Suppr.
                          </RaisedButton>
                        </td>
                      </tr>
                    );
                  })
                )}
              </tbody>
              <tfoot className="bg-wood-soft font-black">
                <tr>
                  <td className={cell} />
                  <td className={cell} data-testid="history-products">
                    {figures ? productCountLabel(figures.productCount) : FIGURES_PENDING}
                  </td>
                  <td className={cell}>Nombre par nature</td>
                  <td className={cell} />
                  <td className={cell} />
                  <td className={cell}>Montant total</td>
                  <td className={cx(cell, "whitespace-nowrap")} data-testid="history-total">
                    {figures ? formatAriary(figures.totalAmount) : FIGURES_PENDING}
                  </td>
                  <td className={cell} />
                  <td className={cell} />
                </tr>
              </tfoot>
            </table>
          </div>
        </>
      ) : null}
    </section>
  );
}
