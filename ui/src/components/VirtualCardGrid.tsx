import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import type { WindowedList } from "../api";
import { useVirtualRows } from "./useVirtualRows";

interface VirtualCardGridProps<Card> {
  list: WindowedList<Card, unknown>;
  // A first guess of a row of cards' height in pixels; rows drawn are measured.
  estimatedRowHeight: number;
  renderCard: (card: Card, index: number) => ReactNode;
}

// One column, two from 640 px, three from 1280 px: the grid's breakpoints, also used to cut the
// list into rows of cards.
const COLUMN_QUERIES = ["(min-width: 1280px)", "(min-width: 640px)"];

function columnsNow(): number {
  const wide = COLUMN_QUERIES.findIndex((query) => window.matchMedia(query).matches);
  return wide === -1 ? 1 : COLUMN_QUERIES.length + 1 - wide;
}

function useColumns(): number {
  const [columns, setColumns] = useState(columnsNow);
  useEffect(() => {
    const queries = COLUMN_QUERIES.map((query) => window.matchMedia(query));
    const update = () => setColumns(columnsNow());
    for (const query of queries) query.addEventListener("change", update);
    return () => queries.forEach((query) => query.removeEventListener("change", update));
  }, []);
  return columns;
}

// A grid of cards over a list that grows: only the rows of cards in view are drawn.
export function VirtualCardGrid<Card>({ list, estimatedRowHeight, renderCard }: VirtualCardGridProps<Card>) {
  const columns = useColumns();
  const anchor = useRef<HTMLDivElement>(null);
  const { showRows } = list;
  const showCardRows = useCallback(
    (first: number, last: number) => showRows(first * columns, last * columns + columns - 1),
    [columns, showRows],
  );
  const rows = useVirtualRows(anchor, Math.ceil(list.matchCount / columns), estimatedRowHeight, showCardRows);

  return (
    <div ref={anchor}>
      <div aria-hidden="true" style={{ height: rows.before }} />
      {rows.items.map((item) => (
        <div key={item.key} data-index={item.index} ref={rows.measure} className="grid gap-4 pb-4 sm:grid-cols-2 xl:grid-cols-3">
          {Array.from({ length: columns }, (_, column) => {
            const index = item.index * columns + column;
            if (index >= list.matchCount) return null;
            const card = list.rowAt(index);
            return card === undefined ? <div key={index} aria-busy="true" style={{ height: estimatedRowHeight - 16 }} /> : <div key={index}>{renderCard(card, index)}</div>;
          })}
        </div>
      ))}
      <div aria-hidden="true" style={{ height: rows.after }} />
    </div>
  );
}
