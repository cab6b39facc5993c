// In a browser (`koralis --serve`): commands are POSTed to the loopback server with the launch
// token, and committed writes arrive on one shared Server-Sent Events stream, with the progress of
// a long piece of work as events named "progress".
import { CommandError, errorKind, type ErrorKind } from "./errors";
import { EVERY_TABLE } from "./liveQuery";
import { workProgress, type ChangeListener, type ProgressListener, type Transport } from "./transport";

export interface HttpOptions {
  token: string;
  fetch?: typeof fetch;
  // Undefined where the platform has no EventSource (unit tests): changes are then not followed.
  EventSource?: typeof EventSource;
  // For uploads, whose progress fetch does not report.
  XMLHttpRequest?: typeof XMLHttpRequest;
  base?: string;
}

// How far an upload or a download has gone; `total` is undefined when the size is not known.
export type Progress = (done: number, total: number | undefined) => void;

const KIND_OF_STATUS: Record<number, ErrorKind> = { 400: "argument", 422: "user" };
const REOPEN_DELAY_MS = 2000;

// Maps a refused request to the error the window's bridge would have raised for it.
export async function responseError(command: string, response: Response): Promise<CommandError> {
  let body: { error?: unknown; kind?: unknown } = {};
  try {
    body = (await response.json()) as typeof body;
  } catch {
    // A body that is not JSON (a proxy's page, a cut connection) says nothing more than its status.
  }
  const kind = errorKind(body.kind) ?? KIND_OF_STATUS[response.status] ?? "internal";
  const text = typeof body.error === "string" && body.error ? body.error : `${command} : réponse HTTP ${response.status}`;
  return new CommandError(text, kind, command);
}

export interface HttpTransport extends Transport {
  post(path: string, command: string, args?: object): Promise<Response>;
  // A GET of a download; the caller reads the answer's body.
  get(path: string): Promise<Response>;
  // Sends a file as the request's body and answers the JSON reply.
  upload(path: string, file: Blob, onProgress?: Progress): Promise<unknown>;
}

export function createHttpTransport(options: HttpOptions): HttpTransport {
  const doFetch = options.fetch ?? ((input, init) => fetch(input, init));
  const base = options.base ?? "";
  const listeners = new Set<ChangeListener>();
  const progressListeners = new Set<ProgressListener>();
  let source: EventSource | undefined;
  let reopenTimer: ReturnType<typeof setTimeout> | undefined;
  // Set when the stream was cut: notices may have been sent while it was down.
  let missedNotices = false;

  function announce(tables: string[]) {
    for (const listener of [...listeners]) listener(tables);
  }

  async function post(path: string, command: string, args?: object): Promise<Response> {
    let response: Response;
    try {
      response = await doFetch(`${base}${path}`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${options.token}` },
        body: JSON.stringify({ command, args: args ?? {} }),
      });
    } catch (reason) {
      throw new CommandError(`${command} : serveur injoignable (${String(reason)})`, "internal", command);
    }
    if (!response.ok) throw await responseError(command, response);
    return response;
  }

  function openStream() {
    if (source || !options.EventSource) return;
    const stream = new options.EventSource(`${base}/api/events?token=${encodeURIComponent(options.token)}`);
    source = stream;
    stream.onmessage = (event: MessageEvent<string>) => {
      let tables: unknown;
      try {
        tables = (JSON.parse(event.data) as { tables?: unknown }).tables;
      } catch {
        return;
      }
      if (!Array.isArray(tables)) return;
      announce(tables.map(String));
    };
    stream.addEventListener("progress", (event: MessageEvent<string>) => {
      let progress: ReturnType<typeof workProgress>;
      try {
        progress = workProgress(JSON.parse(event.data));
      } catch {
        return;
      }
      if (progress) for (const listener of [...progressListeners]) listener(progress);
    });
    stream.onerror = () => {
      missedNotices = true;
      // The browser reconnects by itself, except after a refused answer: then the page does.
      if (stream.readyState === stream.CLOSED && source === stream) {
        source = undefined;
        reopenTimer = setTimeout(() => {
          reopenTimer = undefined;
          if (listeners.size > 0 || progressListeners.size > 0) openStream();
        }, REOPEN_DELAY_MS);
      }
    };
    stream.onopen = () => {
      // Notices sent while the stream was down are lost: every live query reads again.
      if (missedNotices) announce([EVERY_TABLE]);
      missedNotices = false;
    };
  }

  // The stream is shared: it closes with its last listener, so no screen keeps it open.
  function closeStreamWhenUnheard() {
    if (listeners.size > 0 || progressListeners.size > 0) return;
    source?.close();
    source = undefined;
    clearTimeout(reopenTimer);
  }

  const authorization = `Bearer ${options.token}`;

  async function get(path: string): Promise<Response> {
    let response: Response;
    try {
      response = await doFetch(`${base}${path}`, { headers: { Authorization: authorization } });
    } catch (reason) {
      throw new CommandError(`${path} : serveur injoignable (${String(reason)})`, "internal", path);
    }
    if (!response.ok) throw await responseError(path, response);
    return response;
  }

  function upload(path: string, file: Blob, onProgress?: Progress): Promise<unknown> {
    const Request = options.XMLHttpRequest ?? XMLHttpRequest;
    return new Promise((resolve, reject) => {
      const request = new Request();
      request.open("POST", `${base}${path}`);
      request.setRequestHeader("Authorization", authorization);
      request.setRequestHeader("Content-Type", "application/json");
      if (onProgress) request.upload.onprogress = (event) => onProgress(event.loaded, event.lengthComputable ? event.total : undefined);
      request.onerror = () => reject(new CommandError(`${path} : serveur injoignable`, "internal", path));
      request.onload = () => {
        const reply = new Response(request.responseText, { status: request.status });
        if (request.status >= 200 && request.status < 300) resolve(reply.json());
        else void responseError(path, reply).then(reject);
      };
      request.send(file);
    });
  }

  return {
    post,
    get,
    upload,
    async invoke(command, args) {
      const response = await post("/api/invoke", command, args);
      return response.json();
    },
    subscribe(listener) {
      listeners.add(listener);
      openStream();
      return () => {
        listeners.delete(listener);
        closeStreamWhenUnheard();
      };
    },
    watchProgress(listener) {
      progressListeners.add(listener);
      openStream();
      return () => {
        progressListeners.delete(listener);
        closeStreamWhenUnheard();
      };
    },
  };
}
