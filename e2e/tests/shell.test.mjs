// The shell in a real browser against `koralis --serve`: navigation, menus, title bar, alerts.
import { after, before, describe, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";

// The menu entries and the screen each one shows, in menu order.
const ENTRIES = [
  ["Configuration", "config"],
  ["Personnel", "personnel"],
  ["Fournisseurs & Clients", "contacts"],
  ["Stock Koralis", "products"],
  ["Recette", "shift"],
  ["Vente Koralis", "pos"],
  ["Dettes", "credits"],
  ["Comptabilité", "accounting"],
  ["Inventaire", "inventory"],
  ["Fiches Produits", "profiles"],
];

const exact = (text) => new RegExp(`^\\s*${text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}\\s*$`, "i");

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.close();
});

function menu(page) {
  return page.getByRole("navigation", { name: "Menu principal" });
}

// Waits until the change is over: the outgoing screen has left and `screen` alone is shown, fully.
async function expectScreen(page, screen) {
  await page.waitForFunction((id) => {
    const shown = document.querySelectorAll("[data-screen]");
    return shown.length === 1 && shown[0].dataset.screen === id && getComputedStyle(shown[0]).opacity === "1";
  }, screen);
}

describe("in a plain browser", () => {
  test("the page has no title bar, keeps its top offset and tidies the address", async () => {
    const page = await app.open();
    assert.equal(await page.title(), "ZUZORIZ KORALIS");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "fr");
    assert.equal(await page.getByRole("button", { name: "Minimiser" }).count(), 0);
    assert.equal(await page.locator("[data-koralis-drag]").count(), 0);
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector("#root > div")).paddingTop), "32px");
    assert.ok(!page.url().includes("token="), `the token is still in ${page.url()}`);
    assert.equal(await page.evaluate(() => sessionStorage.getItem("koralis-token")), app.server.token);
    assert.equal(await page.evaluate(() => typeof window.koralisApp), "undefined");
    assert.deepEqual(page.scriptErrors, []);
  });

  test("alert is the page's own box, with the text alone", async () => {
    const page = await app.open();
    const shown = [];
    page.on("dialog", async (dialog) => {
      shown.push([dialog.type(), dialog.message()]);
      await dialog.accept();
    });
    await page.evaluate(() => alert("Vente enregistrée"));
    assert.deepEqual(shown, [["alert", "Vente enregistrée"]]);
  });

  test("every entry opens its screen and RETOURNER AU MENUS comes back", async () => {
    const page = await app.open();
    await expectScreen(page, "dashboard");
    for (const [label, screen] of ENTRIES) {
      await menu(page).getByRole("button", { name: exact(label) }).click();
      await expectScreen(page, screen);
      const current = menu(page).getByRole("button", { name: exact(label) });
      assert.equal(await current.getAttribute("aria-current"), "page", `${label} is not drawn as the current screen`);
      assert.equal(await menu(page).locator("[aria-current]").count(), 1);
      await page.getByRole("button", { name: /RETOURNER AU MENUS/ }).click();
      await expectScreen(page, "dashboard");
    }
    // From one screen straight to another through the compact menu.
    await menu(page).getByRole("button", { name: exact("Dettes") }).click();
    await expectScreen(page, "credits");
    await menu(page).getByRole("button", { name: exact("Inventaire") }).click();
    await expectScreen(page, "inventory");
    assert.deepEqual(page.scriptErrors, []);
  });

  test("choosing the shown screen again keeps it; leaving and coming back builds it afresh", async () => {
    const page = await app.open();
    await menu(page).getByRole("button", { name: exact("Vente Koralis") }).click();
    await expectScreen(page, "pos");
    const mark = () => page.evaluate(() => (document.querySelector("[data-screen]").dataset.visit = "first"));
    const visit = () => page.evaluate(() => document.querySelector("[data-screen]")?.dataset.visit ?? null);
    await mark();
    await menu(page).getByRole("button", { name: exact("Vente Koralis") }).click();
    await page.waitForTimeout(600);
    assert.equal(await visit(), "first");
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector("[data-screen]")).opacity), "1");

    await menu(page).getByRole("button", { name: exact("Dettes") }).click();
    await expectScreen(page, "credits");
    await menu(page).getByRole("button", { name: exact("Vente Koralis") }).click();
    await expectScreen(page, "pos");
    assert.equal(await visit(), null);
  });

  test("the screen change fades the old screen out before the new one comes in", async () => {
    const page = await app.open();
    // Sample which screens are shown, and how opaque, every animation frame during one change.
    await page.evaluate(() => {
      window.samples = [];
      const sample = () => {
        window.samples.push(
          [...document.querySelectorAll("[data-screen]")].map((el) => [el.dataset.screen, Number(getComputedStyle(el).opacity)]),
        );
        if (window.samples.length < 60) requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    await menu(page).getByRole("button", { name: exact("Recette") }).click();
    await expectScreen(page, "shift");
    await page.waitForFunction(() => window.samples.length >= 60);
    const samples = await page.evaluate(() => window.samples);
    assert.ok(samples.every((shown) => shown.length === 1), "two screens were shown at once");
    const names = samples.map((shown) => shown[0][0]);
    const firstShift = names.indexOf("shift");
    assert.ok(firstShift > 0, "the dashboard never faded out");
    assert.ok(names.slice(firstShift).every((n) => n === "shift"));
    assert.ok(samples.slice(0, firstShift).some(([[, opacity]]) => opacity < 0.5), "the dashboard did not fade");
    assert.ok(samples[firstShift][0][1] < 0.5, "the new screen did not start transparent");
  });

  test("the big-button menu has 2, 3, 5 and 10 columns by window width", async () => {
    for (const [width, columns] of [
      [600, 2],
      [800, 3],
      [1100, 5],
      [1300, 10],
    ]) {
      const page = await app.open({ width });
      const buttons = menu(page).getByRole("button");
      assert.equal(await buttons.count(), 10);
      const tops = await buttons.evaluateAll((els) => els.map((el) => Math.round(el.getBoundingClientRect().top)));
      const perRow = tops.filter((top) => top === tops[0]).length;
      assert.equal(perRow, columns, `at ${width} px the first row holds ${perRow} buttons`);
      for (const height of await buttons.evaluateAll((els) => els.map((el) => el.getBoundingClientRect().height))) {
        assert.ok(height >= 62, `a menu button is ${height} px high`);
      }
      await page.context().close();
    }
  });

  test("screenshots of the dashboard and the stock screen", async () => {
    const page = await app.open({ width: 1280, height: 820 });
    await page.waitForTimeout(300);
    await screenshot(page, "shell", "dashboard");
    await menu(page).getByRole("button", { name: exact("Stock Koralis") }).click();
    await expectScreen(page, "products");
    await page.waitForTimeout(300);
    await screenshot(page, "shell", "stock");
  });
});

// Inside the window the host defines koralisHost before the page runs. Here a stand-in records the
// window commands and passes every other command to the real server, as the host would.
function fakeHost(options) {
  const token = new URLSearchParams(location.search).get("token");
  window.hostCalls = [];
  window.koralisHost = Object.freeze({
    async invoke(command, args) {
      window.hostCalls.push([command, args ?? null]);
      if (command === "show_alert_dialog") {
        if (options.alertFails) throw Object.assign(new Error("pas d'écran"), { kind: "internal" });
        return null;
      }
      if (["minimize_window", "close_window", "drag_window"].includes(command)) return null;
      if (command === "toggle_maximize_window") return true;
      const response = await fetch("/api/invoke", {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
        body: JSON.stringify({ command, args: args ?? {} }),
      });
      const body = await response.json();
      if (!response.ok) throw Object.assign(new Error(body.error), { kind: body.kind });
      return body;
    },
  });
}

describe("inside the window", () => {
  // The calls the window itself answers; the screens' reads go on to the server.
  const calls = (page) => page.evaluate(() => window.hostCalls.filter(([c]) => /_window$|^show_/.test(c)));

  test("the title bar sends the window commands and leaves the drag to its bar", async () => {
    const page = await app.open({ beforeLoad: [fakeHost, {}] });
    const bar = page.locator("[data-koralis-drag]").first();
    const box = await bar.boundingBox();
    assert.equal(box.y, 0);
    assert.equal(box.height, 32);
    assert.equal(box.width, 1280);
    assert.equal(await bar.evaluate((el) => getComputedStyle(el).zIndex), "99999");
    await screenshot(page, "shell", "dashboard-in-window");

    for (const name of ["Minimiser", "Agrandir / Restaurer", "Fermer"]) {
      const button = page.getByRole("button", { name });
      const size = await button.boundingBox();
      assert.deepEqual([size.width, size.height], [46, 32], `${name} is ${size.width}×${size.height}`);
    }
    await page.getByRole("button", { name: "Minimiser" }).click();
    await page.getByRole("button", { name: "Agrandir / Restaurer" }).click();
    await page.getByRole("button", { name: "Fermer" }).click();
    assert.deepEqual(await calls(page), [
      ["minimize_window", null],
      ["toggle_maximize_window", null],
      ["close_window", null],
    ]);

    await page.evaluate(() => (window.hostCalls.length = 0));
    await page.mouse.click(200, 16);
    await page.mouse.dblclick(640, 16);
    await page.mouse.click(200, 16, { button: "right" });
    const drags = (await calls(page)).filter(([c]) => c === "drag_window").map(([, args]) => args.double);
    assert.deepEqual(drags, [false, false, true]);
  });

  test("the close button turns red under the pointer and back to rest after it", async () => {
    const page = await app.open({ beforeLoad: [fakeHost, {}] });
    const close = page.getByRole("button", { name: "Fermer" });
    const look = () => close.evaluate((el) => [getComputedStyle(el).backgroundColor, getComputedStyle(el).color]);
    const looksLike = (colours) => until(`the close button to look ${colours}`, async () => String(await look()) === String(colours));
    await close.hover();
    await looksLike(["rgb(220, 38, 38)", "rgb(255, 255, 255)"]);
    await page.mouse.move(600, 400);
    await looksLike(["rgba(0, 0, 0, 0)", "rgb(255, 248, 240)"]);
  });

  test("alert goes to the native box, and to the page's box with the title when that fails", async () => {
    for (const alertFails of [false, true]) {
      const page = await app.open({ beforeLoad: [fakeHost, { alertFails }] });
      const shown = [];
      page.on("dialog", async (dialog) => {
        shown.push(dialog.message());
        await dialog.accept();
      });
      await page.evaluate(() => alert("Stock mis à jour"));
      await until("the alert reaches the host", async () => (await calls(page)).length > 0);
      if (alertFails) await until("the page's own box shows", () => shown.length > 0);
      const native = (await calls(page)).filter(([c]) => c === "show_alert_dialog");
      assert.deepEqual(native, [["show_alert_dialog", { message: "Stock mis à jour" }]]);
      assert.deepEqual(shown, alertFails ? ["MESSAGE IMPORTANT\n\nStock mis à jour"] : []);
      await page.context().close();
    }
  });
});

describe("shared dialogs", () => {
  test("a dialog keeps the focus inside, closes on Escape and gives the focus back", async () => {
    const today = new Date().toISOString().slice(0, 10);
    await app.invoke("enter_product", { entryDay: today, name: "Galaxy Tab S9", quantity: 2, unit: "PIECE" });
    const page = await app.open();
    await menu(page).getByRole("button", { name: exact("Stock Koralis") }).click();
    await expectScreen(page, "products");
    // The stock screen's edit dialog serves as the example of a dialog with a close button.
    const opener = page.getByTitle("Modifier le produit et le stock").first();
    await opener.click();
    const dialog = page.getByRole("dialog");
    await dialog.waitFor();
    assert.ok(await dialog.getAttribute("aria-labelledby"), "the dialog is not named by its title");

    const focusInside = () => page.evaluate(() => Boolean(document.activeElement?.closest("[role=dialog]")));
    assert.ok(await focusInside(), "the focus did not move into the dialog");
    const stops = await dialog.evaluate(
      (el) => el.querySelectorAll("a[href],button:not([disabled]),input:not([disabled]),select:not([disabled]),textarea:not([disabled])").length,
    );
    for (const key of ["Tab", "Shift+Tab"]) {
      for (let i = 0; i < stops + 3; i += 1) {
        await page.keyboard.press(key);
        assert.ok(await focusInside(), `${key} number ${i + 1} left the dialog`);
      }
    }

    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    assert.ok(await opener.evaluate((el) => el === document.activeElement), "the focus did not come back to the opener");
  });
});
