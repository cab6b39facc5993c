import { useLiveQuery } from "./useLiveQuery";

// The figures a list shows over every match (its count, its totals), which take longer than the
// rows in view and so come as their own answer. They are asked once the rows of a search are
// shown (`shownSearch`, undefined before the first rows), so that a keystroke's rows never wait
// behind them, and they are shown only beside the rows of their own search: a newer search drops
// the older figures, whose answer is never shown, and until its own arrive the screen shows none
// (undefined). A write re-reads them and the figures shown stay until the new ones land.
export function useListFigures<Figures>(
  read: (search: string) => Promise<Figures>,
  shownSearch: string | undefined,
  tables: readonly string[],
): Figures | undefined {
  const answer = useLiveQuery(
    async () => (shownSearch === undefined ? undefined : { search: shownSearch, figures: await read(shownSearch) }),
    [shownSearch],
    tables,
  );
  return answer && answer.search === shownSearch ? answer.figures : undefined;
}
