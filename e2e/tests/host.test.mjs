// The browser mode as a browser meets it: the page loads with the launch token, hides it, finds
// no desktop bridge, hears committed writes on its event stream, and other sites get nothing.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { step } from "../lib/steps.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.close();
});

test("the page loads with the token, keeps it for the session and takes it out of the address", async () => {
  const page = await app.open();
  assert.equal(page.url(), `${app.server.origin}/`);
  assert.equal(await page.evaluate(() => sessionStorage.getItem("koralis-token")), app.server.token);
  assert.deepEqual(await page.evaluate(() => [typeof window.koralisApp, typeof window.koralisHost]), [
    "undefined",
    "undefined",
  ]);
  assert.equal(await page.title(), "ZUZORIZ KORALIS");
  await screenshot(page, "host", "browser-mode");
  assert.deepEqual(page.scriptErrors, []);
  await page.context().close();
});

test("the event stream announces a committed write with its tables", async () => {
  const page = await app.open();
  const heard = page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const events = new EventSource(`/api/events?token=${sessionStorage.getItem("koralis-token")}`);
        events.onopen = () => {
          window.streamOpen = true;
          window.dispatchEvent(new Event("stream-open"));
        };
        events.onmessage = (event) => {
          events.close();
          resolve(JSON.parse(event.data));
        };
        events.onerror = () => reject(new Error("event stream failed"));
      }),
  );
  // The stream may open before this listener is in place: the flag says so.
  await step("the event stream opens", 15_000, () =>
    page.evaluate(
      () =>
        new Promise((resolve) => {
          if (window.streamOpen) resolve();
          else window.addEventListener("stream-open", resolve, { once: true });
        }),
    ),
  );
  await app.invoke("add_contact", { name: "Rakoto Fournisseur", type: "FOURNISSEUR" });
  const event = await step("the write is announced", 15_000, () => heard);
  assert.ok(event.tables.includes("contacts"), JSON.stringify(event));
  await page.context().close();
});

test("a page of another origin can neither read nor write, even with the token", async () => {
  const page = await app.browser.newPage();
  await page.goto("data:text/html,<title>ailleurs</title>");
  const attempts = await page.evaluate(
    async ({ origin, token }) => {
      const tries = [];
      const body = JSON.stringify({ command: "add_contact", args: { name: "Intrus", type: "CLIENT" } });
      try {
        await fetch(`${origin}/api/invoke`, {
          method: "POST",
          headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
          body,
        });
        tries.push("read");
      } catch {
        tries.push("blocked");
      }
      // A "simple" request goes out without a preflight; the server must still refuse it.
      await fetch(`${origin}/api/invoke`, { method: "POST", mode: "no-cors", body }).catch(() => undefined);
      return tries;
    },
    { origin: app.server.origin, token: app.server.token },
  );
  assert.deepEqual(attempts, ["blocked"]);
  const contacts = await app.invoke("read_records", { table: "contacts" });
  assert.ok(!contacts.some((contact) => contact.name === "Intrus"), JSON.stringify(contacts));
  await page.close();
});
