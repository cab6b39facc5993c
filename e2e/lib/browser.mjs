// Debian's Chromium, headless, driven by playwright-core; no browser is ever downloaded.
import { chromium } from "playwright-core";

export const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export function launchBrowser() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
}

// A page at the given size that fails the test on any script error it reports.
export async function newPage(browser, { width = 1280, height = 820 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, locale: "fr-FR" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.scriptErrors = errors;
  return page;
}
