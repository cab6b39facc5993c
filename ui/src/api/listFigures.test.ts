import { describe, expect, it } from "vitest";
import { CommandError } from "./errors";
import { askFigures } from "./listFigures";

const superseded = () => new CommandError("superseded", "superseded", "inventory_figures");

// Answers the outcomes in turn, counting the questions.
function core(outcomes: (number | Error)[]) {
  let asked = 0;
  return {
    ask: () => {
      const outcome = outcomes[asked++];
      return outcome instanceof Error ? Promise.reject(outcome) : Promise.resolve(outcome);
    },
    asked: () => asked,
  };
}

describe("a list's figures", () => {
  // Catches: figures stopped by an unrelated call never asked again (the totals stay a dash), or
  // asked again after the page moved on to another search (work the core just gave up).
  it.each([
    { what: "answered at once", outcomes: [7], wanted: true, answer: 7, asked: 1 },
    { what: "asked again while still wanted", outcomes: [superseded(), superseded(), 7], wanted: true, answer: 7, asked: 3 },
    { what: "dropped once no longer wanted", outcomes: [superseded(), 7], wanted: false, answer: undefined, asked: 1 },
  ])("$what", async ({ outcomes, wanted, answer, asked }) => {
    const figures = core(outcomes);
    await expect(askFigures(figures.ask, () => wanted)).resolves.toBe(answer);
    expect(figures.asked()).toBe(asked);
  });

  // Catches: a real failure taken for a superseded answer and asked again without end.
  it("passes any other failure on", async () => {
    const failure = new CommandError("Erreur interne", "internal", "inventory_figures");
    await expect(askFigures(core([failure, 7]).ask, () => true)).rejects.toBe(failure);
  });
});
