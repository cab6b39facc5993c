import { useEffect, useRef } from "react";
import { askFigures } from "./listFigures";
import { useLiveQuery } from "./useLiveQuery";

// The figures a list shows over every match (its count, its totals), which take longer than the
// rows in view and so come as their own answer. They are asked once the rows of a search are
// shown (`shownKey` names that search, undefined before the first rows), so that a keystroke's
// rows never wait behind them, and they are shown only beside the rows of their own search: a
// newer search drops the older figures (the core stops them as soon as the newer rows are asked
// for), and until its own arrive the screen shows none (undefined). A write re-reads them and the
// figures shown stay until the new ones land.
export function useListFigures<Figures>(
  read: (key: string) => Promise<Figures>,
  shownKey: string | undefined,
  tables: readonly string[],
): Figures | undefined {
  const wantedKey = useRef(shownKey);
  useEffect(() => {
    wantedKey.current = shownKey;
  }, [shownKey]);
  const answer = useLiveQuery(
    async () =>
      shownKey === undefined
        ? undefined
        : { key: shownKey, figures: await askFigures(() => read(shownKey), () => wantedKey.current === shownKey) },
    [shownKey],
    tables,
  );
  return answer && answer.key === shownKey ? answer.figures : undefined;
}
