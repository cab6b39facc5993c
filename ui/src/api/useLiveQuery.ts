import { useEffect, useEffectEvent, useState, type DependencyList } from "react";
import { subscribeChanges } from "./connection";
import { errorText } from "./errors";
import { startLiveQuery } from "./liveQuery";

// Runs a read and keeps its answer current: undefined until the first answer arrives, then the
// latest answer, re-read after every committed write to one of `tables`. A new `deps` starts a new
// read (the previous answer stays shown until it lands). Listening stops when the screen unmounts.
export function useLiveQuery<T>(run: () => Promise<T>, deps: DependencyList, tables: readonly string[]): T | undefined {
  const [answer, setAnswer] = useState<T | undefined>(undefined);
  // The effect always runs the latest closure, while only `deps` decide when to read afresh.
  const runLatest = useEffectEvent(() => run());
  const tableKey = tables.join("\u0000");

  useEffect(() => {
    const query = startLiveQuery<T>({
      run: runLatest,
      tables: tableKey ? tableKey.split("\u0000") : [],
      subscribe: subscribeChanges,
      onAnswer: (value) => setAnswer(() => value),
      // A failed read keeps what is shown; the line tells the developer why it did not refresh.
      onError: (error) => console.error(`Lecture impossible : ${errorText(error)}`),
    });
    return () => query.stop();
    // The caller's deps decide when the read itself changes; the tables are compared by content.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [...deps, tableKey]);

  return answer;
}
