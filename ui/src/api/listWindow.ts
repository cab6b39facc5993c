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

// What a growing list's command answers: the rows of the window asked, with the number of every
// match, or, where counting every match costs more than a keystroke may, with whether rows follow
// the window (the count then comes with the list's figures, a second answer).
export interface WindowAnswer<Row> {
  rows: Row[];
  matchCount: number;
}
export interface RowsFirstAnswer<Row> {
  rows: Row[];
  more: boolean;
}

// The rows the list's view spans: the count of every match when it is known (in the answer, or in
// the figures), else the rows answered so far, with one more standing for the rows that follow
// them, so that scrolling to it asks for the next window.
export function listRowCount(answer: WindowAnswer<unknown> | RowsFirstAnswer<unknown>, offset: number, figuresCount: number | undefined): number {
  if ("matchCount" in answer) return answer.matchCount;
  if (figuresCount !== undefined) return figuresCount;
  return offset + answer.rows.length + (answer.more ? 1 : 0);
}
