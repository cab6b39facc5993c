// One way to reach the core, whichever side the page runs on.
export type ChangeListener = (tables: string[]) => void;

// How far a long piece of work of the core has gone (a restore): `done` of `total` steps.
export interface WorkProgress {
  work: string;
  done: number;
  total: number;
}
export type ProgressListener = (progress: WorkProgress) => void;

export interface Transport {
  invoke(command: string, args?: object): Promise<unknown>;
  // Calls `listener` with the changed tables after each committed write; answers the unsubscribe.
  subscribe(listener: ChangeListener): () => void;
  // Calls `listener` as the core reports the progress of a long piece of work; answers the
  // unsubscribe.
  watchProgress(listener: ProgressListener): () => void;
}

// A progress notice as the core sends it, or undefined for anything else.
export function workProgress(value: unknown): WorkProgress | undefined {
  if (typeof value !== "object" || value === null) return undefined;
  const { work, done, total } = value as Record<string, unknown>;
  if (typeof work !== "string" || typeof done !== "number" || typeof total !== "number") return undefined;
  return { work, done, total };
}
