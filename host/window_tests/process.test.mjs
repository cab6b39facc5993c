// The process itself: version, browser mode when there is no display, one process per data
// folder, start-up failures on the diagnostic output.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { promisify } from "node:util";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { step, STEP_LIMIT_MS, test } from "../../e2e/lib/limits.mjs";

const execFileAsync = promisify(execFile);
// koralis run to its end, killed and named in the failure when it hangs.
const run = (file, args, options = {}) =>
  step(`${path.basename(file)} ${args.join(" ")}`, () => execFileAsync(file, args, { timeout: STEP_LIMIT_MS, ...options }));
const binary = process.env.KORALIS_BIN;
const ADDRESS = /^http:\/\/127\.0\.0\.1:(\d+)\/\?token=([0-9a-f]{64})$/;

function withoutDisplay() {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return env;
}

// Starts koralis and answers its first line on stdout, its stderr so far, and the child.
async function start(args, env) {
  const child = spawn(binary, args, { env, stdio: ["ignore", "pipe", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const line = await step(`koralis ${args.join(" ")} prints its first line`, () => new Promise((resolve) => {
    createInterface({ input: child.stdout }).once("line", resolve);
    child.once("exit", () => resolve(null));
  }));
  return { child, line, stderr: () => stderr };
}

async function stop(child) {
  const ended = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  child.kill("SIGTERM");
  return step("koralis ends on SIGTERM", ended);
}

test("--version names the application", async () => {
  assert.equal((await run(binary, ["--version"])).stdout, "ZUZORIZ KORALIS 1.1.0\n");
});

test("without a display the browser mode starts and says so; SIGTERM ends it cleanly", async () => {
  const dir = await mkdtemp(path.join(tmpdir(), "koralis-process-"));
  try {
    const app = await start(["--data-dir", dir], withoutDisplay());
    assert.match(app.line, ADDRESS);
    assert.match(app.stderr(), /mode navigateur/);
    const [, port, token] = ADDRESS.exec(app.line);
    const info = await step("the browser mode answers app_info", async () => {
      const response = await fetch(`http://127.0.0.1:${port}/api/invoke`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
        body: JSON.stringify({ command: "app_info" }),
      });
      return response.json();
    });
    assert.equal(info.dataFile, path.join(dir, "koralis.db"));

    // A second process on the same data folder is refused with a message, not a shared file.
    const second = await run(binary, ["--serve", "--data-dir", dir]).catch((error) => error);
    assert.equal(second.code, 1);
    assert.match(second.stderr, /déjà ouvert/);

    assert.deepEqual(await stop(app.child), { code: 0, signal: null });
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test("a start-up failure is reported on the diagnostic output", async () => {
  const dir = await mkdtemp(path.join(tmpdir(), "koralis-process-"));
  try {
    const file = path.join(dir, "pas-un-dossier");
    await writeFile(file, "");
    const failed = await run(binary, ["--serve", "--data-dir", path.join(file, "donnees")]).catch((error) => error);
    assert.equal(failed.code, 1);
    assert.match(failed.stderr, /^erreur pendant l'exécution de ZUZORIZ KORALIS: /);

    const usage = await run(binary, ["--port", "80"]).catch((error) => error);
    assert.equal(usage.code, 2);
    assert.match(usage.stderr, /usage: koralis/);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});
