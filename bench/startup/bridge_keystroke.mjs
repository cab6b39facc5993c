// A keystroke of the entry history's search as the page sees it in the window: performance.now()
// around the page's own invoke (ui/src/api, through the window's bridge, its answer parsed), in
// the real window on a private Xvfb display, driven through WebKitWebDriver as host/window_tests
// drive it. The window's counterpart of bench/serve/page_keystroke.mjs.
//
// Run: node bench/startup/bridge_keystroke.mjs SHOP_FOLDER [KORALIS_BINARY ...]
// SHOP_FOLDER is a shop made by bench_serve (KORALIS_BENCH_DIR=... build/bench/bench_serve).
// With several binaries each window opens its own copy of the shop and the keystrokes go to them
// in turns, so that their figures come from the same sitting of a shared machine.
import { spawn } from "node:child_process";
import { cp, rm } from "node:fs/promises";
import { benchArguments, PASSES, printFigures, TYPED } from "../common/keystrokes.mjs";
import { step } from "../../e2e/lib/limits.mjs";
import { pageModuleScript } from "../../e2e/lib/page_modules.mjs";
import { openSession, startDriver } from "../../host/window_tests/webdriver.mjs";

const { shop, binaries } = benchArguments("node bench/startup/bridge_keystroke.mjs");

// Xvfb on a display it picks itself; answers the process and the display's name.
async function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  const display = await step("Xvfb names its display", () =>
    new Promise((resolve, reject) => {
      let text = "";
      xvfb.stdio[3].on("data", (chunk) => {
        text += chunk;
        if (text.includes("\n")) resolve(`:${text.trim()}`);
      });
      xvfb.once("exit", () => reject(new Error("Xvfb ended before naming its display")));
    }),
  );
  return { xvfb, display };
}


const api = await pageModuleScript("src/api/connection.ts", "koralisApi");
const { xvfb, display } = await startXvfb();
process.env.DISPLAY = display;
delete process.env.WAYLAND_DISPLAY;
const windows = [];
try {
  for (const [i, binary] of binaries.entries()) {
    const folder = `${shop}-window-copy${i}`;
    await rm(folder, { recursive: true, force: true });
    await cp(shop, folder, { recursive: true });
    // A driver holds one session at a time.
    const driver = await startDriver();
    windows.push({ binary, folder, driver, samples: [], wayThere: [] });
    const session = await openSession(driver, binary, folder);
    windows.at(-1).session = session;
    // As a global script, so that it defines window.koralisApi.
    await session.run("(0, eval)(arguments[0])", api);
    await session.runAsync(`const done = arguments[arguments.length - 1];
      window.koralisApi.invoke("stock_entry_history", { search: "" }).then(() => done(true), (e) => done(String(e)));`);
  }
  for (let pass = 0; pass < PASSES; pass += 1) {
    for (let n = 1; n <= TYPED.length; n += 1) {
      for (const run of windows) {
        const took = await run.session.runAsync(
          `const [search, done] = arguments;
          const start = performance.now();
          window.koralisApi.invoke("stock_entry_history", { search }).then(
            () => done(performance.now() - start), (e) => done(String(e)));`,
          TYPED.slice(0, n),
        );
        if (typeof took !== "number") throw new Error(`the keystroke failed: ${took}`);
        run.samples.push(took);
      }
    }
  }
  // The way there alone: a command that does next to nothing.
  for (let round = 0; round < PASSES * TYPED.length; round += 1) {
    for (const run of windows) {
      run.wayThere.push(
        await run.session.runAsync(`const done = arguments[arguments.length - 1];
          const start = performance.now();
          window.koralisApi.invoke("app_info").then(() => done(performance.now() - start), (e) => done(String(e)));`),
      );
    }
  }
  for (const { binary, samples, wayThere } of windows) {
    console.log(binary);
    printFigures("entry history keystroke, the page's invoke in the window", samples);
    printFigures("the way there alone: app_info through the bridge", wayThere);
  }
} finally {
  for (const { session, driver, folder } of windows) {
    await session?.close();
    driver.stop();
    await rm(folder, { recursive: true, force: true });
  }
  xvfb.kill("SIGTERM");
}
