// The full reset, apart from React: two questions, the core empties every table and restarts
// every id, the page forgets its local settings and its visit, and reloads.
import { errorText } from "../api";
import { RESET_DONE, RESET_FIRST_QUESTION, RESET_LAST_QUESTION, resetFailedText } from "./configTexts";

export interface ResetEnvironment {
  ask: (question: string) => Promise<boolean>;
  invoke: (command: string, args?: object) => Promise<unknown>;
  // Local settings and per-visit storage; the browser's launch token stays (clearPageStorage).
  clearStorage: () => void;
  alert: (text: string) => void;
  reload: (query: string) => void;
  now: () => number;
}

export async function resetEverything(env: ResetEnvironment, running: (on: boolean) => void): Promise<void> {
  if (!(await env.ask(RESET_FIRST_QUESTION))) return;
  if (!(await env.ask(RESET_LAST_QUESTION))) return;
  running(true);
  try {
    await env.invoke("reset_everything");
  } catch (error) {
    // The erase's own failures are plain errors, as the store's were.
    env.alert(resetFailedText("Error", errorText(error)));
    running(false);
    return;
  }
  try {
    env.clearStorage();
  } catch (error) {
    env.alert(resetFailedText(error instanceof Error ? error.name : "Error", errorText(error)));
    running(false);
    return;
  }
  // Inside the window the box does not wait: the reload starts while it is shown.
  env.alert(RESET_DONE);
  env.reload(`?reset=${env.now()}`);
}
