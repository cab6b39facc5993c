// A few WebDriver calls over plain HTTP: enough to drive the window's own view through
// WebKitWebDriver, which starts koralis with --automation.
import { spawn } from "node:child_process";
import { createServer } from "node:net";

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

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function startDriver() {
  const port = await freePort();
  const child = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i += 1) {
    try {
      if ((await fetch(`${base}/status`)).ok) break;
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

async function call(method, url, body) {
  const response = await fetch(url, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`${method} ${url}: ${JSON.stringify(answer.value ?? answer)}`);
  return answer.value;
}

// A session whose browser is koralis on `dataDir`.
export async function openSession(driver, binary, dataDir) {
  const created = await call("POST", `${driver.base}/session`, {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": { binary, args: ["--automation", "--data-dir", dataDir] },
      },
    },
  });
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
      }),
    url: () => call("GET", `${base}/url`),
    screenshot: async () => Buffer.from(await call("GET", `${base}/screenshot`), "base64"),
    close: () => call("DELETE", base).catch(() => undefined),
  };
}
