import { describe, expect, it, vi } from "vitest";
import { CommandError } from "../api";
import { resetEverything, type ResetEnvironment } from "./fullReset";
import { RESET_DONE, RESET_FIRST_QUESTION, RESET_LAST_QUESTION } from "./configTexts";

function environment(answers: boolean[], overrides: Partial<ResetEnvironment> = {}) {
  const env: ResetEnvironment = {
    ask: vi.fn(() => Promise.resolve(answers.shift() ?? false)),
    invoke: vi.fn(() => Promise.resolve(null)),
    clearStorage: vi.fn(),
    alert: vi.fn(),
    reload: vi.fn(),
    now: () => 1765703107123,
    ...overrides,
  };
  return env;
}

describe("the full reset", () => {
  // Catches: an erase that starts before both answers are yes.
  it.each([[[false]], [[true, false]]])("answers %j erase nothing", async (answers) => {
    const running = vi.fn();
    const env = environment([...answers]);
    await resetEverything(env, running);
    expect(env.invoke).not.toHaveBeenCalled();
    expect(running).not.toHaveBeenCalled();
  });

  it("asks twice, erases, clears the page's storage, tells, and reloads", async () => {
    const running = vi.fn();
    const env = environment([true, true]);
    await resetEverything(env, running);
    expect(vi.mocked(env.ask).mock.calls.map((c) => c[0])).toEqual([RESET_FIRST_QUESTION, RESET_LAST_QUESTION]);
    expect(env.invoke).toHaveBeenCalledWith("reset_everything");
    expect(env.clearStorage).toHaveBeenCalled();
    expect(env.alert).toHaveBeenCalledWith(RESET_DONE);
    expect(env.reload).toHaveBeenCalledWith("?reset=1765703107123");
    expect(running.mock.calls).toEqual([[true]]);
  });

  // Catches: a failed erase followed by a cleared page and a reload, as if it had worked.
  it.each([
    {
      failure: { invoke: vi.fn(() => Promise.reject(new CommandError("Impossible de supprimer la base locale.", "user", "reset_everything"))) },
      text: "Erreur lors de la réinitialisation : Error: Impossible de supprimer la base locale.",
    },
    {
      failure: { clearStorage: vi.fn(() => { throw new DOMException("accès refusé", "SecurityError"); }) },
      text: "Erreur lors de la réinitialisation : SecurityError: accès refusé",
    },
  ])("a failure shows $text and keeps the page", async ({ failure, text }) => {
    const running = vi.fn();
    const env = environment([true, true], failure);
    await resetEverything(env, running);
    expect(env.alert).toHaveBeenCalledWith(text);
    expect(env.reload).not.toHaveBeenCalled();
    expect(running.mock.calls).toEqual([[true], [false]]);
  });
});
