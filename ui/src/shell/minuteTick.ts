import { createContext, useContext, useEffect, useState } from "react";

const MINUTE_MS = 60_000;

// The time of the latest tick, in milliseconds, advanced every minute while the shell is shown.
// The header's date and the overdue-debt banner read it, so a debt that falls due shows up
// without any store change; screens compare deadlines with it.
export function useMinuteCounter(): number {
  const [tick, setTick] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setTick(Date.now()), MINUTE_MS);
    return () => clearInterval(timer);
  }, []);
  return tick;
}

export const MinuteTickContext = createContext(0);

// The time of the latest minute tick (0 outside the shell).
export function useMinuteTick(): number {
  return useContext(MinuteTickContext);
}
