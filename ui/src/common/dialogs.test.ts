import { describe, expect, it, vi } from "vitest";
import type { KoralisApp } from "../api/types";
import { askConfirmation, showMessage, type DialogEnvironment } from "./dialogs";

function environment(app: Partial<KoralisApp> | undefined, confirmAnswer = false) {
  const env = {
    app,
    alert: vi.fn<(text: string) => void>(),
    confirm: vi.fn<(text: string) => boolean>(() => confirmAnswer),
    diagnostic: vi.fn<(line: string) => void>(),
  } satisfies DialogEnvironment;
  return env;
}

describe("showMessage", () => {
  it("waits for the native box and shows nothing else", async () => {
    let close = () => {};
    const showAlertDialog = vi.fn(() => new Promise<unknown>((resolve) => (close = () => resolve(null))));
    const env = environment({ showAlertDialog });
    let done = false;
    const shown = showMessage("Produit enregistré", env).then(() => (done = true));
    await Promise.resolve();
    expect(done).toBe(false);
    close();
    await shown;
    expect(showAlertDialog).toHaveBeenCalledWith("Produit enregistré");
    expect(env.alert).not.toHaveBeenCalled();
    expect(env.diagnostic).not.toHaveBeenCalled();
  });

  it.each([
    { label: "a failing native box", app: { showAlertDialog: () => Promise.reject(new Error("boom")) }, diagnosed: true },
    { label: "no bridge", app: undefined, diagnosed: false },
    { label: "a bridge without the method", app: {}, diagnosed: false },
  ])("with $label shows the page's box with the title", async ({ app, diagnosed }) => {
    const env = environment(app);
    await showMessage("Sauvegarde terminée", env);
    expect(env.alert).toHaveBeenCalledWith("MESSAGE IMPORTANT\n\nSauvegarde terminée");
    expect(env.diagnostic).toHaveBeenCalledTimes(diagnosed ? 1 : 0);
  });

  it("shows an absent message as empty text", async () => {
    const env = environment(undefined);
    await showMessage(undefined, env);
    expect(env.alert).toHaveBeenCalledWith("MESSAGE IMPORTANT\n\n");
  });
});

describe("askConfirmation", () => {
  it.each([
    { answer: true, expected: true },
    { answer: 1, expected: true },
    { answer: false, expected: false },
    { answer: null, expected: false },
  ])("native answer $answer gives $expected", async ({ answer, expected }) => {
    const env = environment({ showConfirmDialog: () => Promise.resolve(answer) });
    await expect(askConfirmation("Valider la vente ?", env)).resolves.toBe(expected);
    expect(env.confirm).not.toHaveBeenCalled();
  });

  it.each([
    { label: "a failing native box", app: { showConfirmDialog: () => Promise.reject(new Error("boom")) }, answer: true },
    { label: "no bridge", app: undefined, answer: false },
  ])("with $label asks the page's box and gives its answer", async ({ app, answer }) => {
    const env = environment(app, answer);
    await expect(askConfirmation("Supprimer ce produit ?", env)).resolves.toBe(answer);
    expect(env.confirm).toHaveBeenCalledWith("MESSAGE IMPORTANT\n\nSupprimer ce produit ?");
  });
});
