// One way to reach the core, whichever side the page runs on.
export type ChangeListener = (tables: string[]) => void;

export interface Transport {
  invoke(command: string, args?: object): Promise<unknown>;
  // Calls `listener` with the changed tables after each committed write; answers the unsubscribe.
  subscribe(listener: ChangeListener): () => void;
}
