// The process itself: version, browser mode when there is no display, one process per data
// folder, start-up failures on the diagnostic output (and in a box when there is a display).
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { promisify } from "node:util";
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { step, STEP_LIMIT_MS, test, until } from "../../e2e/lib/limits.mjs";

const execFileAsync = promisify(execFile);
// A program run to its end, killed and named in the failure when it hangs.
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
  const taken = createServer();
  try {
    // A port already in use: an unexpected failure, reported with its cause.
    await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
    const failed = await run(binary, ["--serve", "--port", String(taken.address().port), "--data-dir", dir]).catch(
      (error) => error,
    );
    assert.equal(failed.code, 1);
    assert.match(failed.stderr, /^erreur pendant l'exécution de ZUZORIZ KORALIS: impossible d'écouter/);

    const usage = await run(binary, ["--port", "80"]).catch((error) => error);
    assert.equal(usage.code, 2);
    assert.match(usage.stderr, /usage: koralis/);
  } finally {
    taken.close();
    await rm(dir, { recursive: true, force: true });
  }
});

// The refusal every data folder that cannot be written gets, naming the folder.
const refusalOf = (dir, reason) =>
  `ZUZORIZ KORALIS ne peut pas écrire dans son dossier de données (${dir}) : ${reason}. Rendez ce dossier accessible ` +
  "en écriture, ou lancez ZUZORIZ KORALIS avec --data-dir et un autre dossier.\n";

// Whether this machine lets an ordinary process mount in a namespace of its own (unshare -rm).
const canMountPrivately = await execFileAsync("unshare", ["-rm", "true"], { timeout: STEP_LIMIT_MS }).then(
  () => true,
  () => false,
);

// `command` run with `dir` read-only, as on a write-protected card: in a private mount namespace
// where the folder is bound over itself read-only. Nothing outside the namespace changes.
function readOnlyCommand(dir, command) {
  return ["unshare", ["-rm", "sh", "-c", 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"', dir, ...command]];
}

test("a data folder on a read-only disk is refused in French, naming the folder", async (t) => {
  if (!canMountPrivately) return t.skip("unshare -rm is not allowed on this machine");
  const dir = await mkdtemp(path.join(tmpdir(), "koralis-process-"));
  try {
    const shop = path.join(dir, "boutique");
    await mkdir(shop);
    await writeFile(path.join(shop, "koralis.db"), "");
    const [tool, args] = readOnlyCommand(shop, [binary, "--serve", "--data-dir", shop]);
    const failed = await run(tool, args).catch((error) => error);
    assert.equal(failed.code, 1);
    assert.equal(failed.stderr, refusalOf(shop, "le disque est en lecture seule"));

    // A file where the folder should be.
    const file = path.join(dir, "pas-un-dossier");
    await writeFile(file, "");
    const inTheWay = await run(binary, ["--serve", "--data-dir", path.join(file, "donnees")]).catch((error) => error);
    assert.equal(inTheWay.code, 1);
    assert.equal(inTheWay.stderr, refusalOf(path.join(file, "donnees"), "ce chemin n'est pas un dossier"));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test("in the window, a refusal to start is also shown in a box", async (t) => {
  if (!canMountPrivately) return t.skip("unshare -rm is not allowed on this machine");
  const dir = await mkdtemp(path.join(tmpdir(), "koralis-process-"));
  let child;
  try {
    const [tool, args] = readOnlyCommand(dir, [binary, "--data-dir", dir]);
    child = spawn(tool, args, { stdio: ["ignore", "ignore", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (chunk) => (stderr += chunk));
    const ended = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
    // The box belongs to this process (the namespace keeps its process id): no other window of
    // the same title can be taken for it.
    const box = await until("the refusal's box shows", () =>
      run("xdotool", ["search", "--all", "--onlyvisible", "--pid", String(child.pid), "--name", "^ZUZORIZ KORALIS$"])
        .then(({ stdout }) => stdout.trim().split("\n")[0])
        .catch(() => ""),
    );
    assert.equal(stderr, refusalOf(dir, "le disque est en lecture seule"));
    if (process.env.ARTIFACTS) {
      await run("import", ["-window", "root", path.join(process.env.ARTIFACTS, "start-refusal.png")]);
    }
    await run("xdotool", ["windowactivate", "--sync", box]);
    await run("xdotool", ["key", "Return"]);
    assert.equal(await step("koralis ends once the box is closed", ended), 1);
  } finally {
    if (child && child.exitCode === null) child.kill("SIGKILL");
    await rm(dir, { recursive: true, force: true });
  }
});
