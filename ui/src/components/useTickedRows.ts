import { useState } from "react";
import { errorText, useLiveQuery } from "../api";
import { tickShown } from "../common/ticking";

// What a list's filters show, as the core answers it: of `ids`, those the filters show, in list
// order; without ids, every row they show. The list's rows are not all on the page (a window of
// them, or the first few of many), so only the core can say.
export interface ShownSelection {
  read: (ids?: readonly number[]) => Promise<number[]>;
  tables: readonly string[];
}

export interface TickedRows {
  ticked: ReadonlySet<number>;
  // The ticked rows the filters show: what "Supprimer cochés" counts, asks about and deletes.
  // Ticks of rows the filters hide are kept for when they show again, but counted nowhere.
  shown: readonly number[];
  tick: (ids: readonly number[], on: boolean) => void;
  // "Tout cocher": every row the filters show, loaded on the page or not.
  tickEveryShown: (on: boolean) => Promise<void>;
}

// The ticked rows of a list, kept across searches and filters. `filters` are what `selection`
// reads with: another filter asks the core again which ticks it shows.
export function useTickedRows(selection: ShownSelection, filters: readonly unknown[]): TickedRows {
  const [ticked, setTicked] = useState<ReadonlySet<number>>(() => new Set());
  const tickedIds = [...ticked];
  const shown = useLiveQuery(
    () => (tickedIds.length ? selection.read(tickedIds) : Promise.resolve([])),
    [...filters, tickedIds.join(",")],
    selection.tables,
  );
  // A tick undone since the core answered is no longer counted.
  const shownTicked = (shown ?? []).filter((id) => ticked.has(id));

  const tick = (ids: readonly number[], on: boolean) => setTicked((current) => tickShown(ids, current, on));

  async function tickEveryShown(on: boolean) {
    try {
      tick(await selection.read(), on);
    } catch (error) {
      // The ticks stay as they were; the line tells the developer why.
      console.error(`Lecture de la liste impossible : ${errorText(error)}`);
    }
  }

  return { ticked, shown: shownTicked, tick, tickEveryShown };
}
