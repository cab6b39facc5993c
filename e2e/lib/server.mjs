// Starts `koralis --serve` on a fresh temporary data folder and reads the address it prints.
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";
import { step } from "./limits.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// ctest passes the binary of its own build tree; by hand, the default build folder is used.
export function koralisBinary() {
  return process.env.KORALIS_BIN ?? path.join(repo, "build", "koralis");
}

const ADDRESS = /^http:\/\/127\.0\.0\.1:(\d+)\/\?token=([0-9a-f]{64})$/;

// `binary`: another build's koralis (a benchmark comparing two builds), this build's by default.
export async function startServer({ dataDir, binary = koralisBinary() } = {}) {
  const ownDir = dataDir === undefined;
  const folder = dataDir ?? (await mkdtemp(path.join(tmpdir(), "koralis-e2e-")));
  const child = spawn(binary, ["--serve", "--port", "0", "--data-dir", folder], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));

  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  const firstLine = new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once("line", (line) => resolve(line.trim()));
    child.once("error", reject);
    exited.then(({ code, signal }) => reject(new Error(`koralis --serve ended (${code ?? signal}) before printing its address:\n${stderr}`)));
  });

  let line;
  try {
    line = await step("koralis --serve prints its address", firstLine);
  } catch (error) {
    child.kill("SIGKILL");
    if (ownDir) await rm(folder, { recursive: true, force: true });
    throw error;
  }
  const match = ADDRESS.exec(line);
  if (!match) {
    child.kill("SIGKILL");
    throw new Error(`unexpected first line from koralis --serve: ${JSON.stringify(line)}`);
  }

  return {
    url: line,
    origin: `http://127.0.0.1:${match[1]}`,
    token: match[2],
    dataDir: folder,
    stderr: () => stderr,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
      const ended = await Promise.race([exited, new Promise((r) => setTimeout(() => r(undefined), 5_000).unref())]);
      if (!ended) {
        child.kill("SIGKILL");
        await exited;
      }
      if (ownDir) await rm(folder, { recursive: true, force: true });
      return ended;
    },
  };
}
