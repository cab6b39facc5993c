import { useRef, type ReactNode } from "react";
import type { WindowedList } from "../api";
import { useVirtualRows } from "./useVirtualRows";

interface VirtualTableBodyProps<Row> {
  list: WindowedList<Row, unknown>;
  columns: number;
  // A first guess of a row's height in pixels; rows drawn are measured.
  estimatedRowHeight: number;
  // The cells of one row.
  renderCells: (row: Row, index: number) => ReactNode;
  rowClassName?: (index: number) => string;
  // Shown as the only row when nothing matches.
  empty?: ReactNode;
}

// The body of a table over a list that grows: only the rows in view are drawn, and the rows the
// core has not answered yet show as blank rows until their window arrives.
export function VirtualTableBody<Row>({ list, columns, estimatedRowHeight, renderCells, rowClassName, empty }: VirtualTableBodyProps<Row>) {
  const anchor = useRef<HTMLTableSectionElement>(null);
  const rows = useVirtualRows(anchor, list.matchCount, estimatedRowHeight, list.showRows);
  const spacer = (height: number) =>
    height > 0 ? (
      <tr aria-hidden="true" style={{ height }}>
        <td colSpan={columns} />
      </tr>
    ) : null;

  return (
    <tbody ref={anchor}>
      {list.answer !== undefined && list.matchCount === 0 && empty ? (
        <tr>
          <td colSpan={columns}>{empty}</td>
        </tr>
      ) : null}
      {spacer(rows.before)}
      {rows.items.map((item) => {
        const row = list.rowAt(item.index);
        return (
          <tr key={item.key} data-index={item.index} ref={rows.measure} className={rowClassName?.(item.index)} aria-busy={row ? undefined : true}>
            {row === undefined ? <td colSpan={columns} style={{ height: estimatedRowHeight }} /> : renderCells(row, item.index)}
          </tr>
        );
      })}
      {spacer(rows.after)}
    </tbody>
  );
}
