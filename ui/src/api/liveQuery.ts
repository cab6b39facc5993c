// The rules behind useLiveQuery, kept apart from React so they can be tested on their own.
//
// A live query runs its read, hands over the answer, and runs again whenever the core announces a
// change to one of its tables. Answers can arrive out of order (a slow first read finishing after
// a quicker second one), so each run is numbered and an answer older than the one already handed
// over is dropped: the screen never goes back to older data.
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
  let started = 0;
  let handedOver = 0;
  let stopped = false;

  function execute() {
    const number = ++started;
    let pending: Promise<T>;
    try {
      pending = options.run();
    } catch (error) {
      pending = Promise.reject(error);
    }
    pending.then(
      (value) => {
        if (stopped || number <= handedOver) return;
        handedOver = number;
        options.onAnswer(value);
      },
      (error: unknown) => {
        if (stopped || number <= handedOver) return;
        options.onError(error);
      },
    );
  }

  const unsubscribe = options.subscribe((tables) => {
    if (!stopped && tables.some((table) => watched.has(table))) execute();
  });
  execute();

  return {
    stop() {
      stopped = true;
      unsubscribe();
    },
  };
}
