import { useEffect, useLayoutEffect, useState, type RefObject } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";

// The rows of a long list that are in view of the screen's scroll area (the shell's main area,
// marked `data-scroll-area`), measured as they are drawn; the rows above and below stand as
// two blank spaces of their estimated height, so the scroll bar keeps the size of the whole list.
export interface VirtualRows {
  items: { index: number; key: React.Key }[];
  // Heights of the blank spaces before and after the rows drawn.
  before: number;
  after: number;
  // On each row drawn, with its `data-index`: measures its real height.
  measure: (element: Element | null) => void;
}

// Named rather than guessed: a table's horizontal scroller computes as scrolling both ways too.
function scrollArea(element: HTMLElement | null): HTMLElement | null {
  return element?.closest<HTMLElement>("[data-scroll-area]") ?? (document.scrollingElement as HTMLElement | null);
}

// `anchor` is the element that starts the list (a table body, a grid).
export function useVirtualRows(
  anchor: RefObject<HTMLElement | null>,
  count: number,
  estimatedHeight: number,
  onRange: (first: number, last: number) => void,
): VirtualRows {
  const [scroller, setScroller] = useState<HTMLElement | null>(null);
  // Where the list starts inside the scroll area: what is above it (forms, headers) may change.
  const [margin, setMargin] = useState(0);

  useLayoutEffect(() => setScroller(scrollArea(anchor.current)), [anchor]);
  useLayoutEffect(() => {
    const start = anchor.current;
    if (!start || !scroller) return undefined;
    const place = () => {
      const top = start.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop;
      setMargin((current) => (Math.abs(top - current) > 1 ? top : current));
    };
    place();
    const observer = new ResizeObserver(place);
    observer.observe(scroller.firstElementChild ?? scroller);
    return () => observer.disconnect();
  }, [anchor, scroller]);

  // eslint-disable-next-line react-hooks/incompatible-library -- the virtualizer re-renders its user on scroll
  const virtualizer = useVirtualizer<HTMLElement, Element>({
    count,
    getScrollElement: () => scroller,
    estimateSize: () => estimatedHeight,
    overscan: 6,
    scrollMargin: margin,
  });
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  const firstIndex = first?.index ?? 0;
  const lastIndex = last?.index ?? 0;
  useEffect(() => onRange(firstIndex, lastIndex), [firstIndex, lastIndex, onRange]);

  return {
    items,
    before: first ? first.start - margin : 0,
    after: last ? Math.max(0, virtualizer.getTotalSize() - (last.end - margin)) : 0,
    measure: virtualizer.measureElement,
  };
}
