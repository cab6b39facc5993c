import { useRef, type ReactNode } from "react";
import type { WindowedList } from "../api";
import { useVirtualRows } from "./useVirtualRows";

interface VirtualListProps<Row> {
  list: WindowedList<Row, unknown>;
  // A first guess of a row's height in pixels; rows drawn are measured.
  estimatedRowHeight: number;
  renderRow: (row: Row, index: number) => ReactNode;
  // Shown alone when nothing matches.
  empty?: ReactNode;
}

// A list that grows, drawn as a column of rows: only the rows in view are drawn, and the rows the
// core has not answered yet stand as blank space until their window arrives.
export function VirtualList<Row>({ list, estimatedRowHeight, renderRow, empty }: VirtualListProps<Row>) {
  const anchor = useRef<HTMLDivElement>(null);
  const rows = useVirtualRows(anchor, list.matchCount, estimatedRowHeight, list.showRows);
  return (
    <div ref={anchor}>
      {list.answer !== undefined && list.matchCount === 0 ? empty : null}
      <div aria-hidden="true" style={{ height: rows.before }} />
      {rows.items.map((item) => {
        const row = list.rowAt(item.index);
        return (
          <div key={item.key} data-index={item.index} ref={rows.measure} aria-busy={row === undefined ? true : undefined}>
            {row === undefined ? <div style={{ height: estimatedRowHeight }} /> : renderRow(row, item.index)}
          </div>
        );
      })}
      <div aria-hidden="true" style={{ height: rows.after }} />
    </div>
  );
}
