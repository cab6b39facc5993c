// What the page-side keystroke benchmarks share (bench/serve/page_keystroke.mjs in a browser,
// bench/startup/bridge_keystroke.mjs in the window): the search typed, how often, the goal, and
// how the figures are printed, in the same form as bench_serve's.
import path from "node:path";
import { fileURLToPath } from "node:url";

// A search the user types into the entry history, one request per letter.
export const TYPED = "iphone 15 pro";
// Passes over every letter of TYPED: 13 × 15 keystrokes per build.
export const PASSES = 15;
// What the whole exchange may cost, as the page sees it.
export const GOAL_MS = 5;

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// The shop folder and the binaries named on the command line (this build's koralis by default).
export function benchArguments(usage) {
  const [shop, ...given] = process.argv.slice(2);
  if (!shop) {
    console.error(`usage: ${usage} SHOP_FOLDER [KORALIS_BINARY ...]`);
    process.exit(2);
  }
  const binaries = given.length ? given.map((binary) => path.resolve(binary)) : [path.join(repo, "build", "koralis")];
  return { shop, binaries };
}

export function printFigures(what, samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
  const median = at(0.5);
  console.log(
    `${what.padEnd(58)} median ${median.toFixed(2).padStart(6)} ms  min ${sorted[0].toFixed(2)}  ` +
      `p95 ${at(0.95).toFixed(2)}  max ${sorted.at(-1).toFixed(2)}  (${sorted.length} keystrokes)  ` +
      `goal < ${GOAL_MS} ms  ${median < GOAL_MS ? "ok" : "OVER"}`,
  );
}
