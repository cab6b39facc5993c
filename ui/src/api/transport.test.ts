import { describe, expect, it, vi } from "vitest";
import { CommandError } from "./errors";
import { createHostTransport } from "./hostTransport";
import { createHttpTransport } from "./httpTransport";

function rejectingHost(reason: unknown) {
  return { invoke: vi.fn(() => Promise.reject(reason)) };
}

function kindedError(message: string, kind: unknown) {
  return Object.assign(new Error(message), { kind });
}

describe("window transport errors", () => {
  it.each([
    { reason: kindedError("Stock insuffisant pour iPhone 15", "user"), kind: "user", text: "Stock insuffisant pour iPhone 15" },
    { reason: kindedError("argument \"id\" manquant", "argument"), kind: "argument", text: "argument \"id\" manquant" },
    { reason: kindedError("disk I/O error", "internal"), kind: "internal", text: "disk I/O error" },
    { reason: kindedError("odd", "surprise"), kind: "internal", text: "odd" },
    { reason: new Error("bridge gone"), kind: "internal", text: "bridge gone" },
    { reason: "plain text rejection", kind: "internal", text: "plain text rejection" },
  ])("a rejection of kind $kind keeps its text", async ({ reason, kind, text }) => {
    const transport = createHostTransport(rejectingHost(reason), new EventTarget());
    const error = await transport.invoke("validate_sale", {}).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(CommandError);
    expect(error).toMatchObject({ kind, message: text, command: "validate_sale" });
  });

  it("passes the command and its arguments through and answers the value", async () => {
    const host = { invoke: vi.fn(() => Promise.resolve({ id: 7 })) };
    const transport = createHostTransport(host, new EventTarget());
    await expect(transport.invoke("get_record", { table: "products", id: 7 })).resolves.toEqual({ id: 7 });
    expect(host.invoke).toHaveBeenCalledWith("get_record", { table: "products", id: 7 });
  });

  it("follows koralis-changed events until unsubscribed", () => {
    const events = new EventTarget();
    const transport = createHostTransport({ invoke: vi.fn() }, events);
    const seen: string[][] = [];
    const stop = transport.subscribe((tables) => seen.push(tables));
    events.dispatchEvent(new CustomEvent("koralis-changed", { detail: { tables: ["products", "stockMovements"] } }));
    events.dispatchEvent(new CustomEvent("koralis-changed", { detail: {} }));
    stop();
    events.dispatchEvent(new CustomEvent("koralis-changed", { detail: { tables: ["sales"] } }));
    expect(seen).toEqual([["products", "stockMovements"]]);
  });

  // Catches: the window's progress notices not heard, or a malformed one passed on.
  it("follows koralis-progress events until unsubscribed", () => {
    const events = new EventTarget();
    const transport = createHostTransport({ invoke: vi.fn() }, events);
    const seen: unknown[] = [];
    const stop = transport.watchProgress((progress) => seen.push(progress));
    events.dispatchEvent(new CustomEvent("koralis-progress", { detail: { work: "restore", done: 1, total: 4 } }));
    events.dispatchEvent(new CustomEvent("koralis-progress", { detail: { work: "restore" } }));
    stop();
    events.dispatchEvent(new CustomEvent("koralis-progress", { detail: { work: "restore", done: 2, total: 4 } }));
    expect(seen).toEqual([{ work: "restore", done: 1, total: 4 }]);
  });
});

function respond(status: number, body: string, contentType = "application/json") {
  return vi.fn((_url: RequestInfo | URL, _init?: RequestInit) =>
    Promise.resolve(new Response(body, { status, headers: { "Content-Type": contentType } })),
  );
}

describe("browser transport", () => {
  it.each([
    { status: 400, body: { error: "commande inconnue : nope", kind: "argument" }, kind: "argument", text: "commande inconnue : nope" },
    { status: 422, body: { error: "Aucune session de caisse ouverte.", kind: "user" }, kind: "user", text: "Aucune session de caisse ouverte." },
    { status: 500, body: { error: "Erreur interne", kind: "internal" }, kind: "internal", text: "Erreur interne" },
    { status: 422, body: { error: "Refus sans genre" }, kind: "user", text: "Refus sans genre" },
    { status: 401, body: { error: "jeton invalide" }, kind: "internal", text: "jeton invalide" },
    { status: 403, body: { error: "origine refusée" }, kind: "internal", text: "origine refusée" },
    { status: 400, body: {}, kind: "argument", text: "enter_product : réponse HTTP 400" },
  ])("HTTP $status answers a $kind error", async ({ status, body, kind, text }) => {
    const transport = createHttpTransport({ token: "t", fetch: respond(status, JSON.stringify(body)) });
    const error = await transport.invoke("enter_product", {}).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(CommandError);
    expect(error).toMatchObject({ kind, message: text });
  });

  it("a body that is not JSON still gives an error by its status", async () => {
    const transport = createHttpTransport({ token: "t", fetch: respond(502, "<html>Bad gateway</html>", "text/html") });
    await expect(transport.invoke("app_info")).rejects.toMatchObject({ kind: "internal", message: "app_info : réponse HTTP 502" });
  });

  it("a server that cannot be reached is an internal failure", async () => {
    const transport = createHttpTransport({ token: "t", fetch: vi.fn(() => Promise.reject(new TypeError("Failed to fetch"))) });
    await expect(transport.invoke("app_info")).rejects.toMatchObject({ kind: "internal", command: "app_info" });
  });

  it("sends the command as JSON with the launch token and answers the JSON value", async () => {
    const fetch = respond(200, JSON.stringify([{ id: 1 }]));
    const transport = createHttpTransport({ token: "abc123", fetch });
    await expect(transport.invoke("read_records", { table: "products" })).resolves.toEqual([{ id: 1 }]);
    const [url, init] = fetch.mock.calls[0]!;
    expect(url).toBe("/api/invoke");
    expect(init?.method).toBe("POST");
    expect(init?.headers).toMatchObject({ "Content-Type": "application/json", Authorization: "Bearer abc123" });
    expect(JSON.parse(String(init?.body))).toEqual({ command: "read_records", args: { table: "products" } });
  });

  it("shares one event stream between listeners and closes it with the last one", () => {
    const streams: FakeEventSource[] = [];
    class FakeEventSource extends EventTarget {
      onmessage: ((event: MessageEvent<string>) => void) | null = null;
      closed = false;
      constructor(readonly url: string) {
        super();
        streams.push(this);
      }
      close() {
        this.closed = true;
      }
      emit(data: string) {
        this.onmessage?.(new MessageEvent("message", { data }));
      }
    }
    const transport = createHttpTransport({
      token: "a b",
      fetch: vi.fn(),
      EventSource: FakeEventSource as unknown as typeof EventSource,
    });
    const first: string[][] = [];
    const second: string[][] = [];
    const stopFirst = transport.subscribe((t) => first.push(t));
    const stopSecond = transport.subscribe((t) => second.push(t));
    expect(streams).toHaveLength(1);
    expect(streams[0]!.url).toBe("/api/events?token=a%20b");

    streams[0]!.emit(JSON.stringify({ tables: ["products"] }));
    streams[0]!.emit("not json");
    stopFirst();
    streams[0]!.emit(JSON.stringify({ tables: ["sales"] }));
    expect(first).toEqual([["products"]]);
    expect(second).toEqual([["products"], ["sales"]]);
    expect(streams[0]!.closed).toBe(false);

    stopSecond();
    expect(streams[0]!.closed).toBe(true);
    transport.subscribe(() => undefined);
    expect(streams).toHaveLength(2);
  });

  // Catches: the core's progress lost (no stream opened for it, or its named events not heard),
  // taken for a change of tables, or a stream kept open once nobody listens.
  it("hears the progress events on the same stream while someone watches", () => {
    const streams: (EventTarget & { onmessage: ((event: MessageEvent<string>) => void) | null; closed: boolean })[] = [];
    class ProgressStream extends EventTarget {
      onmessage: ((event: MessageEvent<string>) => void) | null = null;
      closed = false;
      constructor() {
        super();
        streams.push(this);
      }
      close() {
        this.closed = true;
      }
    }
    const transport = createHttpTransport({ token: "t", fetch: vi.fn(), EventSource: ProgressStream as unknown as typeof EventSource });
    const seen: unknown[] = [];
    const tables: string[][] = [];
    const stopTables = transport.subscribe((t) => tables.push(t));
    const stop = transport.watchProgress((p) => seen.push(p));
    expect(streams).toHaveLength(1);
    const stream = streams[0]!;
    stream.dispatchEvent(new MessageEvent("progress", { data: JSON.stringify({ work: "restore", done: 5, total: 10 }) }));
    stream.dispatchEvent(new MessageEvent("progress", { data: "pas du JSON" }));
    stream.dispatchEvent(new MessageEvent("progress", { data: JSON.stringify({ work: "restore", done: "5" }) }));
    expect(seen).toEqual([{ work: "restore", done: 5, total: 10 }]);
    expect(tables).toEqual([]);
    stopTables();
    expect(stream.closed).toBe(false);
    stop();
    expect(stream.closed).toBe(true);
  });

  // Catches: notices sent while the stream was down lost for good, leaving every screen stale.
  it("announces every table once the stream is back, and reopens a stream the server refused", () => {
    vi.useFakeTimers();
    const streams: ReconnectingStream[] = [];
    class ReconnectingStream extends EventTarget {
      static readonly CLOSED = 2;
      readonly CLOSED = 2;
      readyState = 0;
      onopen: (() => void) | null = null;
      onerror: (() => void) | null = null;
      onmessage: ((event: MessageEvent<string>) => void) | null = null;
      constructor(readonly url: string) {
        super();
        streams.push(this);
      }
      close() {
        this.readyState = this.CLOSED;
      }
    }
    const transport = createHttpTransport({
      token: "t",
      fetch: vi.fn(),
      EventSource: ReconnectingStream as unknown as typeof EventSource,
    });
    const notices: string[][] = [];
    transport.subscribe((t) => notices.push(t));
    streams[0]!.onopen?.();
    expect(notices).toEqual([]);

    // Cut, then reconnected by the browser.
    streams[0]!.onerror?.();
    streams[0]!.onopen?.();
    expect(notices).toEqual([["*"]]);

    // Refused: the browser gives up, the page opens a new stream a moment later.
    streams[0]!.readyState = streams[0]!.CLOSED;
    streams[0]!.onerror?.();
    expect(streams).toHaveLength(1);
    vi.advanceTimersByTime(2000);
    expect(streams).toHaveLength(2);
    streams[1]!.onopen?.();
    expect(notices).toEqual([["*"], ["*"]]);
    vi.useRealTimers();
  });
});

describe("browser uploads", () => {
  // A request that answers as soon as it is sent, reporting one step of progress.
  function fakeRequest(status: number, body: string, sent: string[][]) {
    return class {
      upload: { onprogress: ((event: ProgressEvent) => void) | null } = { onprogress: null };
      onload: (() => void) | null = null;
      onerror: (() => void) | null = null;
      status = 0;
      responseText = "";
      private headers: string[] = [];
      private url = "";
      open(_method: string, url: string) {
        this.url = url;
      }
      setRequestHeader(name: string, value: string) {
        this.headers.push(`${name}: ${value}`);
      }
      send() {
        sent.push([this.url, ...this.headers]);
        this.upload.onprogress?.({ loaded: 5, total: 10, lengthComputable: true } as ProgressEvent);
        this.status = status;
        this.responseText = body;
        this.onload?.();
      }
    } as unknown as typeof XMLHttpRequest;
  }

  // Catches: an upload without the launch token, or a refusal of the check that loses its French
  // text (the restore screen shows it as it stands).
  it.each([
    { status: 200, body: { exportedAt: "x", records: {} }, error: undefined },
    { status: 422, body: { error: "Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide.", kind: "user" }, error: { kind: "user", message: "Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide." } },
    { status: 500, body: { error: "Erreur interne pendant la restauration.", kind: "internal" }, error: { kind: "internal" } },
  ])("HTTP $status", async ({ status, body, error }) => {
    const sent: string[][] = [];
    const progress: (number | undefined)[][] = [];
    const transport = createHttpTransport({ token: "k", fetch: vi.fn(), XMLHttpRequest: fakeRequest(status, JSON.stringify(body), sent) });
    const answer = transport.upload("/api/backup/check", new Blob(["{}"]), (done, total) => progress.push([done, total]));
    if (error) await expect(answer).rejects.toMatchObject(error);
    else await expect(answer).resolves.toEqual(body);
    expect(sent).toEqual([["/api/backup/check", "Authorization: Bearer k", "Content-Type: application/json"]]);
    expect(progress).toEqual([[5, 10]]);
  });
});
