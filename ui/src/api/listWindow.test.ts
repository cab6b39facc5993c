import { describe, expect, it } from "vitest";
import { WINDOW_STEP, windowFor } from "./listWindow";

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
