// Debian's Chromium, headless, driven by playwright-core; no browser is ever downloaded.
import { chromium } from "playwright-core";
import { STEP_LIMIT_MS, step } from "./limits.mjs";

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

// The shop's own language unless `language` says otherwise: then Chromium speaks it from its start
// on a machine in the C locale, as an English system's browser does.
export function launchBrowser({ language } = {}) {
  const args = language ? [...CHROMIUM_ARGS, `--lang=${language}`] : CHROMIUM_ARGS;
  const env = language ? { ...process.env, LANG: "C", LC_ALL: "C" } : undefined;
  return chromium.launch({ executablePath: "/usr/bin/chromium", args, env, timeout: STEP_LIMIT_MS });
}

// A script's text on one line, cut short, to name the step that ran it.
function scriptName(script) {
  const text = String(script).replace(/\s+/g, " ").trim();
  return text.length > 80 ? `${text.slice(0, 77)}...` : text;
}

// A page at the given size that fails the test on any script error it reports. Every Playwright
// wait on it (locators, waitFor…, goto) gives up after STEP_LIMIT_MS and names what it waited for;
// so does page.evaluate, which Playwright itself would wait on for ever.
export async function newPage(browser, { width = 1280, height = 820, locale = "fr-FR" } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, locale });
  context.setDefaultTimeout(STEP_LIMIT_MS);
  context.setDefaultNavigationTimeout(STEP_LIMIT_MS);
  const page = await context.newPage();
  const evaluate = page.evaluate.bind(page);
  page.evaluate = (script, arg) => step(`page.evaluate(${scriptName(script)})`, () => evaluate(script, arg));
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.scriptErrors = errors;
  return page;
}
