// The staff screen's confirmation strip: each message shows at once and starts its own 4-second
// timer, which empties the strip whatever it shows by then. A second message within the 4 seconds
// is therefore cleared when the first one's time is up.
export const MESSAGE_STRIP_MS = 4000;

export interface Timers {
  set: (run: () => void, ms: number) => number;
  clear: (id: number) => void;
}

export function createMessageStrip(show: (text: string) => void, timers: Timers) {
  const pending = new Set<number>();
  return {
    show(text: string) {
      show(text);
      const id = timers.set(() => {
        pending.delete(id);
        show("");
      }, MESSAGE_STRIP_MS);
      pending.add(id);
    },
    // When the screen goes away.
    stop() {
      for (const id of pending) timers.clear(id);
      pending.clear();
    },
  };
}
