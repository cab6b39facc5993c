// The only ways screens show a message or ask a yes/no question. Inside the window they use the
// host's native boxes; when those cannot be shown, or in a plain browser, the page's own boxes
// carry the same text after "MESSAGE IMPORTANT" and a blank line. Neither helper ever fails.
import type { KoralisApp } from "../api/types";
import { fallbackBoxText } from "./messageTitle";

export interface DialogEnvironment {
  app: Partial<KoralisApp> | undefined;
  alert: (text: string) => void;
  confirm: (text: string) => boolean;
  diagnostic: (line: string) => void;
}

function browserEnvironment(): DialogEnvironment {
  return {
    app: window.koralisApp,
    // Looked up at call time: inside the window alert is the replaced, native one.
    alert: (text) => window.alert(text),
    confirm: (text) => window.confirm(text),
    diagnostic: (line) => console.error(line),
  };
}

function unavailable(env: DialogEnvironment, error: unknown) {
  env.diagnostic(`Boîte de dialogue native indisponible : ${error instanceof Error ? error.message : String(error)}`);
}

export async function showMessage(message?: unknown, env: DialogEnvironment = browserEnvironment()): Promise<void> {
  const text = message === undefined || message === null ? "" : String(message);
  if (typeof env.app?.showAlertDialog === "function") {
    try {
      await env.app.showAlertDialog(text);
      return;
    } catch (error) {
      unavailable(env, error);
    }
  }
  env.alert(fallbackBoxText(text));
}

export async function askConfirmation(question?: unknown, env: DialogEnvironment = browserEnvironment()): Promise<boolean> {
  const text = question === undefined || question === null ? "" : String(question);
  if (typeof env.app?.showConfirmDialog === "function") {
    try {
      return Boolean(await env.app.showConfirmDialog(text));
    } catch (error) {
      unavailable(env, error);
    }
  }
  return env.confirm(fallbackBoxText(text));
}
