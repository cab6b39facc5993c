// Chooses the transport once: the host's bridge inside the window, the loopback server otherwise.
import { createHostTransport } from "./hostTransport";
import { createHttpTransport } from "./httpTransport";
import { adoptToken } from "./session";
import type { ProgressListener, Transport } from "./transport";

let http: ReturnType<typeof createHttpTransport> | undefined;
let transport: Transport | undefined;

export function browserTransport(): ReturnType<typeof createHttpTransport> {
  http ??= createHttpTransport({
    token: adoptToken(window.location, window.sessionStorage, window.history) ?? "",
    EventSource: typeof EventSource === "undefined" ? undefined : EventSource,
  });
  return http;
}

function currentTransport(): Transport {
  if (!transport) {
    transport = window.koralisHost ? createHostTransport(window.koralisHost, window) : browserTransport();
  }
  return transport;
}

export function insideWindow(): boolean {
  return window.koralisHost !== undefined;
}

export function invoke<T = unknown>(command: string, args?: object): Promise<T> {
  return currentTransport().invoke(command, args) as Promise<T>;
}

export function subscribeChanges(listener: (tables: string[]) => void): () => void {
  return currentTransport().subscribe(listener);
}

export function watchProgress(listener: ProgressListener): () => void {
  return currentTransport().watchProgress(listener);
}

