// A keystroke of the entry history's search as the page sees it in a browser: performance.now()
// around the page's own invoke (ui/src/api, over HTTP to `koralis --serve`, its answer parsed),
// in Debian's headless Chromium. The figure bench_serve gives from a C++ client, measured where
// the user waits.
//
// Run: node bench/serve/page_keystroke.mjs SHOP_FOLDER [KORALIS_BINARY ...]
// SHOP_FOLDER is a shop made by bench_serve (KORALIS_BENCH_DIR=... build/bench/bench_serve).
// With several binaries each serves its own copy of the shop and the keystrokes go to them in
// turns, so that their figures come from the same sitting of a shared machine.
import { cp, rm } from "node:fs/promises";
import { benchArguments, PASSES, printFigures, TYPED } from "../common/keystrokes.mjs";
import { launchBrowser, newPage } from "../../e2e/lib/browser.mjs";
import { pageModuleScript } from "../../e2e/lib/page_modules.mjs";
import { startServer } from "../../e2e/lib/server.mjs";

const { shop, binaries } = benchArguments("node bench/serve/page_keystroke.mjs");

const api = await pageModuleScript("src/api/connection.ts", "koralisApi");
const browser = await launchBrowser();
const served = [];
try {
  for (const [i, binary] of binaries.entries()) {
    const folder = i === 0 ? shop : `${shop}-page-copy${i}`;
    if (i > 0) {
      await rm(folder, { recursive: true, force: true });
      await cp(shop, folder, { recursive: true });
    }
    const server = await startServer({ dataDir: folder, binary });
    const page = await newPage(browser);
    await page.goto(server.url);
    await page.addScriptTag({ content: api });
    served.push({ binary, folder, server, page, samples: [], wayThere: [] });
  }
  for (const { page } of served) {
    // The screen's own first reads, and a warm connection, before the figures.
    await page.evaluate(() => window.koralisApi.invoke("stock_entry_history", { search: "" }));
  }
  for (let pass = 0; pass < PASSES; pass += 1) {
    for (let n = 1; n <= TYPED.length; n += 1) {
      for (const run of served) {
        run.samples.push(
          await run.page.evaluate(async (search) => {
            const start = performance.now();
            await window.koralisApi.invoke("stock_entry_history", { search });
            return performance.now() - start;
          }, TYPED.slice(0, n)),
        );
      }
    }
  }
  // The way there alone: a command that does next to nothing.
  for (let round = 0; round < PASSES * TYPED.length; round += 1) {
    for (const run of served) {
      run.wayThere.push(
        await run.page.evaluate(async () => {
          const start = performance.now();
          await window.koralisApi.invoke("app_info");
          return performance.now() - start;
        }),
      );
    }
  }
  for (const { binary, samples, wayThere } of served) {
    console.log(binary);
    printFigures("entry history keystroke, the page's invoke in Chromium", samples);
    printFigures("the way there alone: app_info from the page", wayThere);
  }
} finally {
  for (const { folder, server } of served) {
    await server.stop();
    if (folder !== shop) await rm(folder, { recursive: true, force: true });
  }
  await browser.close();
}
