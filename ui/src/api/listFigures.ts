// The rule behind useListFigures, kept apart from React so it can be tested on its own.
import { isSuperseded } from "./errors";

// Asks for a list's figures until the core answers them. A figures command gives way to any later
// call and then answers "superseded": the page asks again as long as it still wants those figures
// (the rows of their search are still shown), and answers undefined once it does not.
export async function askFigures<Figures>(ask: () => Promise<Figures>, wanted: () => boolean): Promise<Figures | undefined> {
  for (;;) {
    try {
      return await ask();
    } catch (error) {
      if (!isSuperseded(error)) throw error;
      if (!wanted()) return undefined;
    }
  }
}
