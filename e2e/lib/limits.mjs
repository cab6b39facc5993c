// Time limits for end-to-end tests: a hang fails in seconds and says which step hung.
//
// Three layers, each with its own limit:
// - every test and hook: import `test`, `before`, `after`, `describe` from here instead of
//   node:test; each test gets TEST_LIMIT_MS unless it passes its own `{ timeout }`;
// - every Playwright wait (locators, waitFor…, goto): pages made by lib/browser.mjs wait at most
//   STEP_LIMIT_MS, and Playwright's error names the locator it was waiting for;
// - every other wait (a promise from page.evaluate, a fetch, a child process, an event): wrap it
//   in `step`, which names it in the failure:
//
//     const event = await step("the stream announces the write", () => heard);
//     await step("the server answers app_info", () => fetch(url), 3_000);
//
//   → Error: step "the stream announces the write" did not finish within 10000 ms
import * as nodeTest from "node:test";

// Generous for a machine running two suites at once, still seconds rather than minutes.
export const STEP_LIMIT_MS = 15_000;
export const TEST_LIMIT_MS = 120_000;
export const HOOK_LIMIT_MS = 60_000;

export class StepTimeout extends Error {}

// Runs `work` (a function answering a value or a promise, or a promise itself) and answers its
// result, or rejects once `ms` have passed. The timer never keeps the process alive.
export async function step(name, work, ms = STEP_LIMIT_MS) {
  let timer;
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new StepTimeout(`step "${name}" did not finish within ${ms} ms`)), ms);
    timer.unref?.();
  });
  try {
    const pending = typeof work === "function" ? Promise.resolve().then(work) : Promise.resolve(work);
    return await Promise.race([pending, expired]);
  } finally {
    clearTimeout(timer);
  }
}

// Polls `check` until it answers something truthy (and answers that), failing by name after `ms`.
export async function until(name, check, ms = STEP_LIMIT_MS, every = 100) {
  let expired = false;
  try {
    return await step(
      name,
      async () => {
        // Stops polling once the step has failed, so nothing keeps the test process alive.
        while (!expired) {
          const value = await check();
          if (value) return value;
          await new Promise((resolve) => setTimeout(resolve, every));
        }
      },
      ms,
    );
  } finally {
    expired = true;
  }
}

function withLimit(fn, limit) {
  return (name, options, body) => {
    if (typeof options === "function") return fn(name, { timeout: limit }, options);
    return fn(name, { timeout: limit, ...options }, body);
  };
}

function hookWithLimit(fn) {
  return (body, options) => fn(body, { timeout: HOOK_LIMIT_MS, ...options });
}

export const test = withLimit(nodeTest.test, TEST_LIMIT_MS);
export const describe = nodeTest.describe;
export const before = hookWithLimit(nodeTest.before);
export const after = hookWithLimit(nodeTest.after);
export const beforeEach = hookWithLimit(nodeTest.beforeEach);
export const afterEach = hookWithLimit(nodeTest.afterEach);
