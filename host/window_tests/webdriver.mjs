// A few WebDriver calls over plain HTTP: enough to drive the window's own view through
// WebKitWebDriver, which starts koralis with --automation.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { STEP_LIMIT_MS, step } from "../../e2e/lib/limits.mjs";

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Opening a session starts koralis and loads its page: slower than a plain command on a busy machine.
const SESSION_LIMIT_MS = 30_000;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function startDriver() {
  const port = await freePort();
  const child = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i += 1) {
    try {
      if ((await fetch(`${base}/status`, { signal: AbortSignal.timeout(1_000) })).ok) break;
    } catch {
      await sleep(100);
    }
  }
  return {
    base,
    log: () => log,
    stop() {
      child.kill("SIGTERM");
    },
  };
}

// One WebDriver command, named in the failure by `name`, else by its method, its path and the
// start of the script it runs.
async function call(method, url, body, { limit = STEP_LIMIT_MS, name } = {}) {
  const script = body?.script ? ` ${body.script.replace(/\s+/g, " ").slice(0, 60)}` : "";
  const path = new URL(url).pathname.replace(/\/session\/[^/]+/, "/session");
  return step(name ?? `WebDriver ${method} ${path}${script}`, async () => {
    const response = await fetch(url, {
      method,
      headers: body === undefined ? {} : { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${url}: ${JSON.stringify(answer.value ?? answer)}`);
    return answer.value;
  }, limit);
}

// A session whose browser is koralis on `dataDir`.
export async function openSession(driver, binary, dataDir) {
  const created = await call("POST", `${driver.base}/session`, {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": { binary, args: ["--automation", "--data-dir", dataDir] },
      },
    },
  }, { limit: SESSION_LIMIT_MS, name: "WebDriver starts koralis and opens a session" });
  const base = `${driver.base}/session/${created.sessionId}`;
  return {
    run: (script, ...args) => call("POST", `${base}/execute/sync`, { script, args }),
    // `script` gets the callback as its last argument.
    runAsync: (script, ...args) => call("POST", `${base}/execute/async`, { script, args }),
    // Calls koralisHost.invoke in the page and answers {value} or {error, kind}.
    invoke: (command, args) =>
      call("POST", `${base}/execute/async`, {
        script: `const [command, args, done] = arguments;
          window.koralisHost.invoke(command, args).then((value) => done({ value }),
            (error) => done({ error: error.message, kind: error.kind }));`,
        args: [command, args],
      }, { name: `koralisHost.invoke("${command}") answers` }),
    url: () => call("GET", `${base}/url`),
    close: () => call("DELETE", base).catch(() => undefined),
  };
}
