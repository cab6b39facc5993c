import { useCallback, useState, type DependencyList } from "react";
import { sameWindow, windowFor, type ListWindow } from "./listWindow";
import { useLiveQuery } from "./useLiveQuery";

// What every growing list's command answers: the rows of the window asked, and the number of
// every match (a screen's own figures travel beside them).
export interface WindowAnswer<Row> {
  rows: Row[];
  matchCount: number;
}

export interface WindowedList<Row, Answer> {
  // The latest answer, undefined until the first arrives; it stays shown while the next is read.
  answer: Answer | undefined;
  matchCount: number;
  // The row at `index` of the whole list, when the answer shown holds it.
  rowAt(index: number): Row | undefined;
  // Called by the list's view with the rows in view.
  showRows(first: number, last: number): void;
}

// A list that grows, read a window at a time and kept current by a live query. A new `deps`
// (another search, another filter) starts again from the top.
export function useWindowedList<Row, Answer extends WindowAnswer<Row>>(
  read: (window: ListWindow) => Promise<Answer>,
  deps: DependencyList,
  tables: readonly string[],
): WindowedList<Row, Answer> {
  const depsKey = JSON.stringify(deps);
  const [view, setView] = useState(() => ({ depsKey, window: windowFor(0, 0) }));
  // Another search: back to the first rows at once, in the same render, so that the old window
  // is never read with the new search.
  if (view.depsKey !== depsKey) setView({ depsKey, window: windowFor(0, 0) });
  const { window } = view;

  const shown = useLiveQuery(
    async () => ({ window, answer: await read(window) }),
    [depsKey, window.offset, window.limit],
    tables,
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

  return { answer: shown?.answer, matchCount: shown?.answer.matchCount ?? 0, rowAt, showRows };
}
