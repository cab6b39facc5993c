import { useEffect, useState } from "react";
import { createMessageStrip } from "./messageStrip";

const windowTimers = {
  set: (run: () => void, ms: number) => window.setTimeout(run, ms),
  clear: (id: number) => window.clearTimeout(id),
};

// The strip's text and the function that shows a message in it.
export function useMessageStrip(): [string, (text: string) => void] {
  const [text, setText] = useState("");
  const [strip] = useState(() => createMessageStrip(setText, windowTimers));
  useEffect(() => () => strip.stop(), [strip]);
  return [text, strip.show];
}
