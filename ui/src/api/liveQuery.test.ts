import { describe, expect, it } from "vitest";
import { EVERY_TABLE, startLiveQuery } from "./liveQuery";

// A read whose answers the test releases by hand, in any order.
function controlledReads<T>() {
  const pending: { resolve: (value: T) => void; reject: (error: unknown) => void }[] = [];
  const run = () => new Promise<T>((resolve, reject) => pending.push({ resolve, reject }));
  return { run, pending };
}

function changeFeed() {
  const listeners = new Set<(tables: string[]) => void>();
  return {
    subscribe(listener: (tables: string[]) => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    announce(...tables: string[]) {
      for (const listener of listeners) listener(tables);
    },
    get listening() {
      return listeners.size;
    },
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function setup(tables = ["products", "stockMovements"]) {
  const reads = controlledReads<string>();
  const feed = changeFeed();
  const answers: string[] = [];
  const errors: unknown[] = [];
  const query = startLiveQuery({
    run: reads.run,
    tables,
    subscribe: (l) => feed.subscribe(l),
    onAnswer: (v) => answers.push(v),
    onError: (e) => errors.push(e),
  });
  return { reads, feed, answers, errors, query };
}

describe("live queries", () => {
  it("reads once at start and again after a change to a watched table only", async () => {
    const { reads, feed, answers } = setup();
    expect(reads.pending).toHaveLength(1);
    reads.pending[0]!.resolve("first");
    await settle();
    expect(answers).toEqual(["first"]);

    feed.announce("sales", "contacts");
    expect(reads.pending).toHaveLength(1);
    feed.announce("sales", "stockMovements");
    expect(reads.pending).toHaveLength(2);
    reads.pending[1]!.resolve("second");
    await settle();
    expect(answers).toEqual(["first", "second"]);
  });

  it("folds the changes announced during a read into one more read", async () => {
    const { reads, feed, answers } = setup();
    feed.announce("products");
    feed.announce("stockMovements");
    feed.announce("products");
    // Still the first read only: the burst waits for it.
    expect(reads.pending).toHaveLength(1);
    reads.pending[0]!.resolve("before the burst");
    await settle();
    expect(reads.pending).toHaveLength(2);
    reads.pending[1]!.resolve("after the burst");
    await settle();
    expect(answers).toEqual(["before the burst", "after the burst"]);
    expect(reads.pending).toHaveLength(2);
  });

  it("reads again after a failed read when changes came meanwhile", async () => {
    const { reads, feed, answers, errors } = setup();
    feed.announce("products");
    reads.pending[0]!.reject(new Error("base occupée"));
    await settle();
    expect(errors).toHaveLength(1);
    reads.pending[1]!.resolve("fresh");
    await settle();
    expect(answers).toEqual(["fresh"]);
  });

  it("reads again for a notice that stands for every table", async () => {
    const { reads, feed } = setup();
    reads.pending[0]!.resolve("first");
    await settle();
    feed.announce(EVERY_TABLE);
    expect(reads.pending).toHaveLength(2);
  });

  it("stops listening and drops answers once stopped", async () => {
    const { reads, feed, answers, query } = setup();
    expect(feed.listening).toBe(1);
    query.stop();
    expect(feed.listening).toBe(0);
    reads.pending[0]!.resolve("late");
    feed.announce("products");
    await settle();
    expect(answers).toEqual([]);
    expect(reads.pending).toHaveLength(1);
  });

  it("reports a failed read and keeps following changes", async () => {
    const { reads, feed, answers, errors } = setup();
    reads.pending[0]!.reject(new Error("base verrouillée"));
    await settle();
    expect(errors).toHaveLength(1);
    feed.announce("products");
    reads.pending[1]!.resolve("after the failure");
    await settle();
    expect(answers).toEqual(["after the failure"]);
  });

  it("treats a read that throws at once like a failed read", async () => {
    const errors: unknown[] = [];
    startLiveQuery({
      run: () => {
        throw new Error("synchronous");
      },
      tables: ["products"],
      subscribe: () => () => undefined,
      onAnswer: () => undefined,
      onError: (e) => errors.push(e),
    });
    await settle();
    expect(errors).toHaveLength(1);
  });
});
