// Inside the window: commands go through the host's script-message bridge, and the host
// announces each committed write as a "koralis-changed" event on the window, and the progress of
// a long piece of work as "koralis-progress".
import { CommandError, errorKind } from "./errors";
import { workProgress, type Transport, type ChangeListener, type ProgressListener } from "./transport";
import type { KoralisHost } from "./types";

export function hostError(command: string, reason: unknown): CommandError {
  if (reason instanceof CommandError) return reason;
  if (reason instanceof Error) {
    const kind = errorKind((reason as Error & { kind?: unknown }).kind) ?? "internal";
    return new CommandError(reason.message, kind, command);
  }
  return new CommandError(String(reason), "internal", command);
}

export function createHostTransport(host: KoralisHost, events: EventTarget): Transport {
  return {
    async invoke(command, args) {
      try {
        return await host.invoke(command, args ?? {});
      } catch (reason) {
        throw hostError(command, reason);
      }
    },
    subscribe(listener: ChangeListener) {
      const handler = (event: Event) => {
        const tables = (event as CustomEvent<{ tables?: unknown }>).detail?.tables;
        if (Array.isArray(tables)) listener(tables.map(String));
      };
      events.addEventListener("koralis-changed", handler);
      return () => events.removeEventListener("koralis-changed", handler);
    },
    watchProgress(listener: ProgressListener) {
      const handler = (event: Event) => {
        const progress = workProgress((event as CustomEvent<unknown>).detail);
        if (progress) listener(progress);
      };
      events.addEventListener("koralis-progress", handler);
      return () => events.removeEventListener("koralis-progress", handler);
    },
  };
}
