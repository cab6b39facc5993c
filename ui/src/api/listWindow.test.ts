import { describe, expect, it } from "vitest";
import { WINDOW_STEP, listRowCount, windowFor } from "./listWindow";

describe("list windows", () => {
  // Catches: a window that does not cover the rows in view, or one that moves (and reads again)
  // on every row scrolled.
  it.each([
    { first: 0, last: 20, window: { offset: 0, limit: 2 * WINDOW_STEP } },
    { first: 49, last: 60, window: { offset: 0, limit: 3 * WINDOW_STEP } },
    { first: 130, last: 160, window: { offset: WINDOW_STEP, limit: 4 * WINDOW_STEP } },
    { first: 1000, last: 1040, window: { offset: 950, limit: 150 } },
  ])("rows $first–$last in view", ({ first, last, window }) => {
    const answer = windowFor(first, last);
    expect(answer).toEqual(window);
    expect(answer.offset).toBeLessThanOrEqual(first);
    expect(answer.offset + answer.limit).toBeGreaterThan(last);
  });

  it("stays the same while scrolling within a step", () => {
    expect(windowFor(101, 130)).toEqual(windowFor(110, 139));
  });
});

describe("the rows a list spans", () => {
  const rows = (n: number) => Array.from({ length: n }, (_, i) => i);
  // Catches: a list whose rows come first stuck at its first window (no row standing for the
  // rows that follow, so scrolling never asks for them), a count taken from the window instead of
  // the figures once they are known, an answer's own count overridden.
  it.each([
    { what: "counted in the answer", answer: { rows: rows(3), matchCount: 40 }, offset: 0, figures: 99, count: 40 },
    { what: "counted by the figures", answer: { rows: rows(100), more: true }, offset: 50, figures: 9000, count: 9000 },
    { what: "rows follow, figures pending", answer: { rows: rows(100), more: true }, offset: 50, figures: undefined, count: 151 },
    { what: "the last rows, figures pending", answer: { rows: rows(7), more: false }, offset: 50, figures: undefined, count: 57 },
    { what: "nothing found", answer: { rows: [], more: false }, offset: 0, figures: undefined, count: 0 },
  ])("$what", ({ answer, offset, figures, count }) => {
    expect(listRowCount(answer, offset, figures)).toBe(count);
  });
});
