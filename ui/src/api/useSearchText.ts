import { useEffect, useState } from "react";

// A search field's text as the lists query it: it follows the field once typing pauses, so that a
// burst of keystrokes asks the core once. Emptying the field applies at once.
export const TYPING_PAUSE_MS = 120;

export function useSearchText(typed: string): string {
  const [settled, setSettled] = useState(typed);
  useEffect(() => {
    if (typed === settled) return undefined;
    const timer = setTimeout(() => setSettled(typed), typed ? TYPING_PAUSE_MS : 0);
    return () => clearTimeout(timer);
  }, [typed, settled]);
  return settled;
}
