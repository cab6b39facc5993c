// One running application for a test file: the server on a fresh data folder, one browser, and a
// way to open the page in a new tab. `close` stops everything, whatever state the test left.
import { startServer } from "./server.mjs";
import { launchBrowser, newPage } from "./browser.mjs";
import { step } from "./limits.mjs";

// `language`: the browser's, when a test needs one other than the shop's French.
export async function startApp({ language } = {}) {
  const server = await startServer();
  let browser;
  try {
    browser = await step("Chromium starts", () => launchBrowser({ language }));
  } catch (error) {
    await server.stop();
    throw error;
  }
  return {
    server,
    browser,
    // Opens the page as a browser user does: with the launch token in the address.
    // `beforeLoad` is [function, argument], run in the page before its own scripts.
    async open({ width, height, beforeLoad } = {}) {
      const page = await step("a new tab opens", () => newPage(browser, { width, height, locale: language }));
      if (beforeLoad) await page.addInitScript(...beforeLoad);
      await page.goto(server.url);
      await page.locator("[data-screen]").first().waitFor();
      return page;
    },
    // Calls a command the way the page does, for setting up data.
    async invoke(command, args = {}) {
      return step(`the server answers ${command}`, async () => {
        const response = await fetch(`${server.origin}/api/invoke`, {
          method: "POST",
          headers: { "Content-Type": "application/json", Authorization: `Bearer ${server.token}` },
          body: JSON.stringify({ command, args }),
        });
        const body = await response.json();
        if (!response.ok) throw new Error(`${command}: ${response.status} ${JSON.stringify(body)}`);
        return body;
      });
    },
    async close() {
      await step("Chromium closes", () => browser?.close()).catch(() => undefined);
      await server.stop();
    },
  };
}
