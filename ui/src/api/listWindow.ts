// Which rows of a long list to ask the core for, given the rows in view. Windows are aligned to
// steps and carry a margin on each side, so that scrolling a little stays inside the answer
// already shown and a new read starts before the user reaches its edge.
export interface ListWindow {
  offset: number;
  limit: number;
}

export const WINDOW_STEP = 50;

// The window for rows `first`…`last` in view (indexes in the whole list).
export function windowFor(first: number, last: number): ListWindow {
  const offset = Math.max(0, (Math.floor(Math.max(0, first) / WINDOW_STEP) - 1) * WINDOW_STEP);
  const end = (Math.floor(Math.max(first, last) / WINDOW_STEP) + 2) * WINDOW_STEP;
  return { offset, limit: end - offset };
}

export function sameWindow(a: ListWindow, b: ListWindow): boolean {
  return a.offset === b.offset && a.limit === b.limit;
}
