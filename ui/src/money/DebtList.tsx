import { Pencil, Trash2 } from "lucide-react";
import type { WindowedList, WindowAnswer } from "../api";
import { cx, formatAriary, formatDateTime } from "../common";
import { IconButton, RaisedButton, VirtualTableBody, TickAllBox, type TickedRows } from "../components";
import { DueDate } from "./DueDate";
import { quoted, statusBadge } from "./debtTexts";
import type { DebtFilter, DebtLine } from "./debtTypes";

const head = "px-3 py-2 text-left text-[11px] font-black uppercase tracking-wide";
const cell = "px-3 py-2 align-middle";
const ROW_HEIGHT = 44;

const FILTERS: { value: DebtFilter; label: string; active: string }[] = [
  { value: "ALL", label: "Tous", active: "bg-wood-brown text-wood-cream" },
  { value: "CREDIT_CLIENT", label: "Dettes Clients", active: "bg-red-600 text-white" },
  { value: "CREDIT_FOURNISSEUR", label: "Nos Dettes", active: "bg-green-600 text-white" },
];

interface DebtListProps {
  list: WindowedList<DebtLine, WindowAnswer<DebtLine>>;
  filter: DebtFilter;
  onFilter: (filter: DebtFilter) => void;
  ticks: TickedRows;
  onDeleteTicked: () => void;
  onEdit: (debt: DebtLine) => void;
  onDelete: (debt: DebtLine) => void;
  now: number;
}

// Every debt of the chosen type, newest first; only the rows in view are drawn. Ticking every row
// ticks every debt of the type, drawn or not, and the button counts the ticked debts it shows.
export function DebtList({ list, filter, onFilter, ticks, onDeleteTicked, onEdit, onDelete, now }: DebtListProps) {
  const ticked = ticks.shown.length;

  return (
    <section aria-label="Liste des dettes" className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <div className="mb-3 flex flex-wrap items-center justify-end gap-2">
        {ticked > 0 ? (
          <RaisedButton className="px-3 py-1.5 text-xs font-black" onClick={onDeleteTicked}>
            Supprimer cochés ({ticked})
          </RaisedButton>
        ) : null}
        <div role="group" aria-label="Filtre des dettes" className="flex gap-1 rounded-xl bg-wood-soft p-1">
          {FILTERS.map((choice) => (
            <button
              key={choice.value}
              type="button"
              aria-pressed={filter === choice.value}
              onClick={() => onFilter(choice.value)}
              className={cx("rounded-lg px-3 py-1.5 text-xs font-black", filter === choice.value ? choice.active : "text-wood-muted")}
            >
              {choice.label}
            </button>
          ))}
        </div>
      </div>
      <div className="overflow-x-auto">
        <table className="w-full min-w-[900px] border-collapse text-[13px]">
          <thead className="bg-wood-brown text-wood-cream">
            <tr>
              <th className={head}>
                <TickAllBox checked={list.matchCount > 0 && ticked === list.matchCount} onChange={(on) => void ticks.tickEveryShown(on)} />
              </th>
              <th className={head}>Date</th>
              <th className={head}>Contact</th>
              <th className={head}>Référence / Note</th>
              <th className={head}>Échéance</th>
              <th className={cx(head, "text-right")}>Montant restant</th>
              <th className={head}>Statut</th>
              <th className={head}>Actions</th>
            </tr>
          </thead>
          <VirtualTableBody
            list={list}
            columns={8}
            estimatedRowHeight={ROW_HEIGHT}
            rowClassName={(index) => (index % 2 ? "bg-wood-soft/60" : "bg-white")}
            empty={<p className="p-6 text-center text-sm text-wood-muted">Aucune dette enregistrée dans cette catégorie.</p>}
            renderCells={(debt) => {
              const badge = statusBadge(debt.status);
              return (
                <>
                  <td className={cell}>
                    <input
                      type="checkbox"
                      aria-label={`Cocher la dette de ${debt.contactName} du ${formatDateTime(debt.date)}`}
                      checked={ticks.ticked.has(debt.id)}
                      onChange={(e) => ticks.tick([debt.id], e.target.checked)}
                    />
                  </td>
                  <td className={cx(cell, "whitespace-nowrap")}>{formatDateTime(debt.date)}</td>
                  <td className={cx(cell, "font-bold")}>{debt.contactName}</td>
                  <td className={cx(cell, "text-xs italic")}>{quoted(debt.description, "-")}</td>
                  <td className={cell} data-testid="debt-due">
                    <DueDate date={debt.dueDate} alert={debt.status !== "PAID"} now={now} clock />
                  </td>
                  <td className={cx(cell, "whitespace-nowrap text-right font-black", debt.type === "CREDIT_CLIENT" ? "text-red-600" : "text-green-700")}>
                    {formatAriary(debt.outstanding)}
                  </td>
                  <td className={cell}>
                    <span className={cx("rounded-full px-2 py-0.5 text-[11px] font-black", badge.className)}>{badge.label}</span>
                  </td>
                  <td className={cx(cell, "whitespace-nowrap")}>
                    <IconButton label="Modifier" icon={Pencil} onClick={() => onEdit(debt)} />
                    <IconButton label="Supprimer" icon={Trash2} onClick={() => onDelete(debt)} />
                  </td>
                </>
              );
            }}
          />
        </table>
      </div>
    </section>
  );
}
