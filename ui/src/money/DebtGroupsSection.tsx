import { useRef } from "react";
import type { WindowedList, WindowAnswer } from "../api";
import { useVirtualRows } from "../components";
import { DebtGroupBlock } from "./DebtGroupBlock";
import type { DebtGroup } from "./debtTypes";

const GROUP_HEIGHT = 220;

interface DebtGroupsSectionProps {
  groups: WindowedList<DebtGroup, WindowAnswer<DebtGroup>>;
  now: number;
  onSettle: (group: DebtGroup) => void;
}

// One block per contact, whatever the list's filter. Contacts grow with the shop: only the
// blocks in view are drawn, measured as they come.
export function DebtGroupsSection({ groups, now, onSettle }: DebtGroupsSectionProps) {
  const anchor = useRef<HTMLDivElement>(null);
  const rows = useVirtualRows(anchor, groups.matchCount, GROUP_HEIGHT, groups.showRows);
  return (
    <section aria-labelledby="debt-groups-title" className="rounded-3xl bg-wood-cream/95 p-5 shadow-xl">
      <h2 id="debt-groups-title" className="text-lg font-black text-wood-dark">
        Récapitulatif Groupé des Dettes
      </h2>
      <p className="mb-4 text-xs text-wood-muted">Le règlement (partiel ou total) s'effectue sur le total général de toutes les dettes du client.</p>
      {groups.answer !== undefined && groups.matchCount === 0 ? (
        <p className="p-6 text-center text-sm text-wood-muted">Aucune dette enregistrée.</p>
      ) : null}
      <div ref={anchor}>
        <div aria-hidden="true" style={{ height: rows.before }} />
        {rows.items.map((item) => {
          const group = groups.rowAt(item.index);
          return (
            <div key={item.key} data-index={item.index} ref={rows.measure}>
              {group ? <DebtGroupBlock group={group} now={now} onSettle={onSettle} /> : <div style={{ height: GROUP_HEIGHT }} aria-busy="true" />}
            </div>
          );
        })}
        <div aria-hidden="true" style={{ height: rows.after }} />
      </div>
    </section>
  );
}
