// The rules behind useLiveQuery, kept apart from React so they can be tested on their own.
//
// A live query runs its read, hands over the answer, and runs again whenever the core announces a
// change to one of its tables. One read at a time: changes announced while a read is in flight
// are folded into one more read once it lands, so a burst of commits (a sale writes seven tables
// in one commit, a restore writes them all) costs one read, not one per notice, and answers can
// never arrive out of order. EVERY_TABLE in a notice stands for every table (the page may have
// missed notices: its event stream was cut and has reconnected).
export const EVERY_TABLE = "*";

export interface LiveQueryOptions<T> {
  run: () => Promise<T>;
  tables: readonly string[];
  subscribe: (listener: (tables: string[]) => void) => () => void;
  onAnswer: (value: T) => void;
  onError: (error: unknown) => void;
}

export interface LiveQuery {
  stop(): void;
}

export function startLiveQuery<T>(options: LiveQueryOptions<T>): LiveQuery {
  const watched = new Set(options.tables);
  let running = false;
  let again = false;
  let stopped = false;

  function execute() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    again = false;
    let pending: Promise<T>;
    try {
      pending = options.run();
    } catch (error) {
      pending = Promise.reject(error);
    }
    pending
      .then(
        (value) => {
          if (!stopped) options.onAnswer(value);
        },
        (error: unknown) => {
          if (!stopped) options.onError(error);
        },
      )
      .finally(() => {
        running = false;
        if (again && !stopped) execute();
      });
  }

  const unsubscribe = options.subscribe((tables) => {
    if (stopped) return;
    if (tables.some((table) => table === EVERY_TABLE || watched.has(table))) execute();
  });
  execute();

  return {
    stop() {
      stopped = true;
      unsubscribe();
    },
  };
}
