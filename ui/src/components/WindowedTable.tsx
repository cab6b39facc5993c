import type { ReactNode } from "react";
import type { WindowedList } from "../api";
import { cx } from "../common/classNames";
import { headCell, stripedRow } from "./tableStyle";
import { VirtualTableBody } from "./VirtualTableBody";

// A table's head row of plain column heads.
export function TableHead({ heads }: { heads: readonly string[] }) {
  return (
    <thead className="bg-wood-brown text-wood-cream">
      <tr>
        {heads.map((head) => (
          <th key={head} className={headCell}>
            {head}
          </th>
        ))}
      </tr>
    </thead>
  );
}

interface WindowedTableProps<Row> {
  heads: readonly string[];
  list: WindowedList<Row, unknown>;
  // A first guess of a row's height in pixels.
  estimatedRowHeight: number;
  renderCells: (row: Row, index: number) => ReactNode;
  // The one row's text when nothing matches.
  emptyText: string;
  // The width under which the table scrolls sideways ("min-w-[1000px]").
  className?: string;
}

// A striped table over a list that grows: the heads, then only the rows in view.
export function WindowedTable<Row>({ heads, list, estimatedRowHeight, renderCells, emptyText, className }: WindowedTableProps<Row>) {
  return (
    <table className={cx("w-full border-collapse text-[13px]", className)}>
      <TableHead heads={heads} />
      <VirtualTableBody
        list={list}
        columns={heads.length}
        estimatedRowHeight={estimatedRowHeight}
        rowClassName={stripedRow}
        renderCells={renderCells}
        empty={<p className="py-3 text-center text-wood-muted">{emptyText}</p>}
      />
    </table>
  );
}
