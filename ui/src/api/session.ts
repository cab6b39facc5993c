// The browser mode's launch token: it arrives once in the address, is kept for the tab's life in
// sessionStorage, and is taken out of the address bar so that it is not bookmarked or shared.
export const TOKEN_KEY = "koralis-token";

export function adoptToken(location: Location, storage: Storage, history: History): string | undefined {
  const url = new URL(location.href);
  const fromAddress = url.searchParams.get("token");
  if (fromAddress) {
    storage.setItem(TOKEN_KEY, fromAddress);
    url.searchParams.delete("token");
    history.replaceState(history.state, "", url.pathname + url.search + url.hash);
  }
  return storage.getItem(TOKEN_KEY) ?? undefined;
}

// Forgets everything the page keeps in the browser (local settings and per-visit storage) but the
// launch token: it belongs to the connection, not to the shop's data, and without it the page
// reloaded after a reset could not reach the application.
export function clearPageStorage(local: Storage, session: Storage): void {
  const token = session.getItem(TOKEN_KEY);
  local.clear();
  session.clear();
  if (token !== null) session.setItem(TOKEN_KEY, token);
}
