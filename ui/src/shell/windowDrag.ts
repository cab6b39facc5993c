import type { KoralisHost } from "../api/types";

export const DRAG_ATTRIBUTE = "data-koralis-drag";

// The window moves when the primary button is pressed on an element that itself carries the drag
// mark (a child without the mark, such as a window button, does not move it); a double press
// toggles maximise. The host does the move with the press it last received.
export function installWindowDrag(host: KoralisHost, target: Document): () => void {
  const onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0) return;
    if (!(event.target instanceof Element) || !event.target.hasAttribute(DRAG_ATTRIBUTE)) return;
    host.invoke("drag_window", { double: event.detail >= 2 }).catch(() => undefined);
  };
  target.addEventListener("mousedown", onMouseDown);
  return () => target.removeEventListener("mousedown", onMouseDown);
}
