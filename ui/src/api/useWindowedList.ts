import { useCallback, useState, type DependencyList } from "react";
import { listRowCount, sameWindow, windowFor, type ListWindow, type RowsFirstAnswer, type WindowAnswer } from "./listWindow";
import { useListFigures } from "./useListFigures";
import { useLiveQuery } from "./useLiveQuery";

export type { RowsFirstAnswer, WindowAnswer };

// The figures of a list whose rows come first: their own read (for the current `deps`), with the
// count of every match, and the tables whose changes they follow.
export interface FiguresRead<Figures extends { matchCount: number }> {
  read: () => Promise<Figures>;
  tables: readonly string[];
}

export interface WindowedList<Row, Answer, Figures = unknown> {
  // The latest answer, undefined until the first arrives; it stays shown while the next is read.
  answer: Answer | undefined;
  matchCount: number;
  // The figures of the rows shown, undefined until they arrive (a list whose rows come first).
  figures: Figures | undefined;
  // The row at `index` of the whole list, when the answer shown holds it.
  rowAt(index: number): Row | undefined;
  // Called by the list's view with the rows in view.
  showRows(first: number, last: number): void;
}

// A list that grows, read a window at a time and kept current by a live query. A new `deps`
// (another search, another filter) starts again from the top. Where the rows come first, the
// figures (`figures`) are asked once the rows of the current `deps` are shown, and give the count.
export function useWindowedList<Row, Answer extends WindowAnswer<Row> | RowsFirstAnswer<Row>, Figures extends { matchCount: number } = never>(
  read: (window: ListWindow) => Promise<Answer>,
  deps: DependencyList,
  tables: readonly string[],
  figures?: FiguresRead<Figures>,
): WindowedList<Row, Answer, Figures> {
  const depsKey = JSON.stringify(deps);
  const [view, setView] = useState(() => ({ depsKey, window: windowFor(0, 0) }));
  // Another search: back to the first rows at once, in the same render, so that the old window
  // is never read with the new search.
  if (view.depsKey !== depsKey) setView({ depsKey, window: windowFor(0, 0) });
  const { window } = view;

  const shown = useLiveQuery(
    async () => ({ depsKey, window, answer: await read(window) }),
    [depsKey, window.offset, window.limit],
    tables,
  );
  const shownFigures = useListFigures(
    () => figures?.read() ?? Promise.resolve(undefined),
    figures && shown?.depsKey === depsKey ? depsKey : undefined,
    figures?.tables ?? [],
  );

  const showRows = useCallback((first: number, last: number) => {
    const next = windowFor(first, last);
    setView((current) => (sameWindow(current.window, next) ? current : { ...current, window: next }));
  }, []);

  const rowAt = (index: number): Row | undefined => {
    if (!shown) return undefined;
    const at = index - shown.window.offset;
    return at >= 0 && at < shown.answer.rows.length ? shown.answer.rows[at] : undefined;
  };

  return {
    answer: shown?.answer,
    matchCount: shown ? listRowCount(shown.answer, shown.window.offset, shownFigures?.matchCount) : 0,
    figures: shownFigures,
    rowAt,
    showRows,
  };
}
