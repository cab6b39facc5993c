// Ticked rows of a history list (entries, cash sessions, sales): a set of record identifiers that
// outlives searches. The head box acts on the shown rows only; a deletion takes only the ticked
// rows that are still among the matches.

export function allShownTicked(shownIds: readonly number[], ticked: ReadonlySet<number>): boolean {
  return shownIds.length > 0 && shownIds.every((id) => ticked.has(id));
}

export function tickShown(shownIds: readonly number[], ticked: ReadonlySet<number>, on: boolean): Set<number> {
  const next = new Set(ticked);
  for (const id of shownIds) {
    if (on) next.add(id);
    else next.delete(id);
  }
  return next;
}

export function tickLine(id: number, ticked: ReadonlySet<number>, on: boolean): Set<number> {
  return tickShown([id], ticked, on);
}
