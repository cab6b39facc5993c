// Starts the page afresh at its own address with `query` ("?reset=…"): every screen then reads
// the store anew. The value only makes the address new; nothing reads it.
export function reloadPage(query: string): void {
  window.location.assign(`${window.location.pathname}${query}`);
}
