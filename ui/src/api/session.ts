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
