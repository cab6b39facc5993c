// The browser mode as a browser meets it: the page loads with the launch token, hides it, finds
// no desktop bridge, hears committed writes on its event stream, and other sites get nothing.
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { newPage } from "../lib/browser.mjs";
import { after, before, step, test } from "../lib/limits.mjs";
import { screenshot } from "../lib/artifacts.mjs";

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
  // Both promises exist before the stream does, so neither its opening nor its first event can
  // come before anyone listens.
  await page.evaluate(() => {
    const events = new EventSource(`/api/events?token=${sessionStorage.getItem("koralis-token")}`);
    window.stream = {
      opened: new Promise((resolve, reject) => {
        events.onopen = () => resolve(true);
        events.onerror = () => reject(new Error("event stream failed"));
      }),
      first: new Promise((resolve) => {
        events.onmessage = (event) => {
          events.close();
          resolve(JSON.parse(event.data));
        };
      }),
    };
  });
  await step("the event stream opens", () => page.evaluate(() => window.stream.opened));
  await app.invoke("add_contact", { name: "Rakoto Fournisseur", type: "FOURNISSEUR" });
  const event = await step("the stream announces the write", () => page.evaluate(() => window.stream.first));
  assert.ok(event.tables.includes("contacts"), JSON.stringify(event));
  await page.context().close();
});

test("a page of another origin can neither read nor write, even with the token", async () => {
  const page = await newPage(app.browser);
  await page.goto("data:text/html,<title>ailleurs</title>");
  const attempts = await step("the foreign page tries the commands", () => page.evaluate(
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
  ));
  assert.deepEqual(attempts, ["blocked"]);
  const contacts = await app.invoke("read_records", { table: "contacts" });
  assert.ok(!contacts.some((contact) => contact.name === "Intrus"), JSON.stringify(contacts));
  await page.context().close();
});
