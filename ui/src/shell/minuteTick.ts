import { createContext, useContext, useEffect, useState } from "react";

const MINUTE_MS = 60_000;

// A counter that advances every minute while the shell is shown. The header's date and the
// overdue-debt banner read it, so a debt that falls due shows up without any store change.
export function useMinuteCounter(): number {
  const [tick, setTick] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setTick((n) => n + 1), MINUTE_MS);
    return () => clearInterval(timer);
  }, []);
  return tick;
}

export const MinuteTickContext = createContext(0);

export function useMinuteTick(): number {
  return useContext(MinuteTickContext);
}
