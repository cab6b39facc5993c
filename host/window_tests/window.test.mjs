// The real window under Xvfb, driven through WebKitWebDriver: the page's own view, the bridge
// with its key, the native boxes and dialogs answered with xdotool, the window commands.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, step, STEP_LIMIT_MS, test, until } from "../../e2e/lib/limits.mjs";
import { openSession, sleep, startDriver } from "./webdriver.mjs";

const execFileAsync = promisify(execFile);
// A tool run to its end, killed and named in the failure when it hangs.
const run = (file, args) =>
  step(`${file} ${args.join(" ")}`, () => execFileAsync(file, args, { timeout: STEP_LIMIT_MS }));
const binary = process.env.KORALIS_BIN;
const artifacts = process.env.ARTIFACTS;

async function xdotool(...args) {
  return (await run("xdotool", args)).stdout.trim();
}

// The first window whose title is exactly `title`, once one is visible.
async function waitForWindow(title) {
  const ids = await until(`a visible window "${title}"`, () =>
    xdotool("search", "--onlyvisible", "--name", `^${title}$`).catch(() => ""),
  );
  return ids.split("\n")[0];
}

async function noWindow(title) {
  const ids = await xdotool("search", "--onlyvisible", "--name", `^${title}$`).catch(() => "");
  return ids === "";
}

async function geometry(id) {
  const text = await xdotool("getwindowgeometry", "--shell", id);
  const value = (name) => Number(new RegExp(`${name}=(\\d+)`).exec(text)[1]);
  return { x: value("X"), y: value("Y"), width: value("WIDTH"), height: value("HEIGHT") };
}

async function screen(name) {
  await run("import", ["-window", "root", path.join(artifacts, name)]);
}

let driver;
let session;
let dataDir;
let mainWindow;

before(async () => {
  dataDir = await mkdtemp(path.join(tmpdir(), "koralis-window-"));
  driver = await startDriver();
  session = await openSession(driver, binary, path.join(dataDir, "data"));
  await until(
    "the page renders",
    () => session.run("return document.readyState === 'complete' && document.getElementById('root')?.children.length > 0"),
    20_000,
  );
  mainWindow = await waitForWindow("ZUZORIZ KORALIS");
});

after(async () => {
  await session?.close();
  driver?.stop();
  await rm(dataDir, { recursive: true, force: true });
});

test("the page is served from the embedded files into a frameless 1280 × 820 window", async () => {
  assert.equal(await session.url(), "app://localhost/index.html");
  assert.equal(await session.run("return document.title"), "ZUZORIZ KORALIS");
  assert.equal(await session.run("return typeof window.koralisApp"), "object");
  const size = await geometry(mainWindow);
  assert.deepEqual([size.width, size.height], [1280, 820]);
  // No frame around the window: the window manager reserves nothing for decorations.
  const extents = (await run("xprop", ["-id", mainWindow, "_NET_FRAME_EXTENTS"])).stdout;
  assert.match(extents, /= 0, 0, 0, 0/);
  // The X server shows the window once its first frame has been drawn. The pixels come from the
  // screen: the web view's own snapshot needs accelerated drawing, which the window does not use.
  await sleep(1000);
  await screen("window.png");
  await run("import", ["-window", mainWindow, path.join(artifacts, "page.png")]);
  // Any path the page did not build is answered with the shell.
  const shell = await session.runAsync("const done = arguments[0]; fetch('/ventes/123').then((r) => r.text()).then(done);");
  assert.match(shell, /id="root"/);
});

// Catches: the web view left to the machine's language, which on a system that speaks no French
// (these tests run under the C locale) writes dates and times the American way, and a date field
// left to the web view, which shows 12/16/2026.
test("the page speaks French under the C locale: its dates read 16/12/2026", async () => {
  assert.equal(await session.run("return navigator.language"), "fr-FR");
  assert.equal(await session.run("return new Date(Date.UTC(2026, 11, 16, 12)).toLocaleDateString()"), "16/12/2026");
  const field = await session.run(`const label = [...document.querySelectorAll('label')].find((l) => l.textContent === 'Date à consulter');
    const input = document.getElementById(label.htmlFor);
    return { type: input.type, value: input.value };`);
  const [year, month, day] = new Date().toISOString().slice(0, 10).split("-");
  assert.deepEqual(field, { type: "text", value: `${day}/${month}/${year}` });
  await run("import", ["-window", mainWindow, path.join(artifacts, "dates-c-locale.png")]);
});

test("the window cannot be made smaller than 1000 × 650", async () => {
  await xdotool("windowsize", mainWindow, "600", "400");
  await sleep(500);
  const size = await geometry(mainWindow);
  assert.ok(size.width >= 1000 && size.height >= 650, `${size.width}×${size.height}`);
  await xdotool("windowsize", mainWindow, "1280", "820");
  await until("the window returns to 1280", async () => (await geometry(mainWindow)).width === 1280);
});

test("toggle_maximize_window answers true then false and leaves the window as it was", async () => {
  const first = await session.invoke("toggle_maximize_window");
  assert.deepEqual(first, { value: true });
  const maximized = await geometry(mainWindow);
  assert.deepEqual([maximized.width, maximized.height], [1600, 1000]);
  assert.deepEqual(await session.invoke("toggle_maximize_window"), { value: false });
  const restored = await geometry(mainWindow);
  assert.deepEqual([restored.width, restored.height], [1280, 820]);
});

test("a confirmation box answers true for Yes and false when dismissed", async () => {
  const yes = session.invoke("show_confirm_dialog", { message: "Valider la vente de 3 articles ?" });
  const box = await waitForWindow("MESSAGE IMPORTANT");
  await screen("confirm.png");
  await xdotool("windowactivate", "--sync", box);
  await xdotool("key", "Return");
  assert.deepEqual(await yes, { value: true });

  const no = session.invoke("show_confirm_dialog", { message: "Supprimer ce contact ?" });
  await xdotool("windowactivate", "--sync", await waitForWindow("MESSAGE IMPORTANT"));
  await xdotool("key", "Escape");
  assert.deepEqual(await no, { value: false });

  // The page keeps working while a box is open: its other calls are answered meanwhile.
  const meanwhile = await session.runAsync(`const done = arguments[0];
    window.openAlert = window.koralisHost.invoke("show_alert_dialog", { message: "" });
    setTimeout(() => window.koralisHost.invoke("app_info").then((info) => done(info.name)), 500);`);
  assert.equal(meanwhile, "ZUZORIZ KORALIS");
  const alertBox = await waitForWindow("MESSAGE IMPORTANT");
  await xdotool("windowactivate", "--sync", alertBox);
  await xdotool("key", "Return");
  assert.deepEqual(await session.runAsync("window.openAlert.then((value) => arguments[0]({ value }))"), { value: null });
});

test("a save dialog cancelled with Escape answers the cancel text; a typed name is saved", async () => {
  const canceled = session.invoke("save_pdf_file", { fileName: "facture", bytes: [37, 80, 68, 70] });
  const dialog = await waitForWindow("Enregistrer le fichier PDF");
  await screen("save-dialog.png");
  await xdotool("windowactivate", "--sync", dialog);
  await xdotool("key", "Escape");
  assert.deepEqual(await canceled, { value: { canceled: true, message: "Enregistrement PDF annulé.", ok: false } });

  // Through the page's own koralisApp, whose bytes cross the bridge as base64 text.
  const target = path.join(dataDir, "facture-du-jour");
  const saved = session.runAsync(`const done = arguments[0];
    window.koralisApp.savePdfFile("facture", [37, 80, 68, 70, 0, 255]).then((value) => done({ value }));`);
  await xdotool("windowactivate", "--sync", await waitForWindow("Enregistrer le fichier PDF"));
  await xdotool("key", "ctrl+a");
  await xdotool("type", "--delay", "5", target);
  await xdotool("key", "Return");
  assert.deepEqual(await saved, {
    value: { filePath: `${target}.pdf`, message: "PDF enregistré avec succès.", ok: true },
  });
  assert.deepEqual([...(await readFile(`${target}.pdf`))], [37, 80, 68, 70, 0, 255]);
});

// Catches: the shop's backup not written by the host into the chosen file, or a file chosen in
// the open dialog that the restore does not bring back (the document never crosses the bridge).
test("the shop's backup goes to the chosen file and comes back through the open dialog", async () => {
  await session.invoke("add_personnel", { firstName: "Hery", lastName: "Rakoto", poste: "Comptable", address: "Anosibe" });
  const target = path.join(dataDir, "sauvegarde-du-jour.json");
  const saved = session.invoke("save_backup_file", {});
  await xdotool("windowactivate", "--sync", await waitForWindow("Enregistrer la sauvegarde ZUZORIZ KORALIS"));
  await xdotool("key", "ctrl+a");
  await xdotool("type", "--delay", "5", target);
  await xdotool("key", "Return");
  assert.deepEqual(await saved, { value: { filePath: target, message: "Sauvegarde enregistrée avec succès.", ok: true } });
  const document = JSON.parse(await readFile(target, "utf8"));
  assert.equal(document.tables.personnel[0].lastName, "Rakoto");

  await session.invoke("delete_personnel", { id: document.tables.personnel[0].id });
  const opened = session.invoke("open_backup_file");
  await xdotool("windowactivate", "--sync", await waitForWindow("Choisir une sauvegarde ZUZORIZ KORALIS"));
  await xdotool("key", "ctrl+l");
  await xdotool("type", "--delay", "5", target);
  await sleep(300);
  await screen("open-backup-dialog.png");
  await xdotool("key", "Return");
  const answer = (await opened).value;
  assert.equal(answer.ok, true);
  assert.equal(answer.backup.exportedAt, document.exportedAt);
  assert.equal(answer.backup.records.personnel, 1);
  assert.deepEqual(await session.invoke("restore_backup_file"), {
    value: { filePath: target, ok: true, restored: answer.backup.records },
  });
  assert.deepEqual((await session.invoke("list_personnel")).value.map((m) => m.lastName), ["Rakoto"]);
});

// A backup of a shop with `products` phones, each entered with one "IN" movement: big enough
// that restoring it takes a few seconds.
function shopBackup(products) {
  const day = Date.UTC(2026, 0, 1);
  const tables = { products: [], stockMovements: [] };
  for (let id = 1; id <= products; id += 1) {
    const date = new Date(day + id * 60_000).toISOString();
    tables.products.push({ id, name: `iPhone ${id % 17} Pro ${id % 5}58 Go`, category: "Téléphone haut de gamme",
      brand: "Apple", model: `A${2000 + (id % 900)}`, serialNumber: `SN${String(id).padStart(9, "0")}`,
      buyPrice: 2_500_000 + id, sellPrice: 3_100_000 + id, currentStock: 3, unit: "PIECE", entryDate: date, lastUpdated: date });
    tables.stockMovements.push({ id, productId: id, type: "IN", quantityAdded: 3, previousStock: 0, newStock: 3,
      costPriceAtTime: 2_500_000 + id, sellPriceAtTime: 3_100_000 + id, date, comment: `Arrivage ${id}` });
  }
  return { appCode: "MAGASIN_KORALIS", backupVersion: 1, exportedAt: new Date(day).toISOString(), tables };
}

// Catches: the restore run on the window's own thread, where the page hears its progress only
// after the reply (the working line jumps from the question to "Restauration terminée") and the
// window neither paints nor answers anything while it works.
test("a restore shows its progress in the window while it works", async () => {
  const file = path.join(dataDir, "grande-sauvegarde.json");
  await writeFile(file, JSON.stringify(shopBackup(60_000)));
  // Every working line the page shows, in order, kept where the reload after the restore finds it.
  await session.run(`sessionStorage.removeItem("lines");
    const seen = () => JSON.parse(sessionStorage.getItem("lines") ?? "[]");
    new MutationObserver(() => {
      const line = document.body.innerText.match(/Restauration en cours : \\d+ %|Restauration terminée/)?.[0];
      const lines = seen();
      if (line && lines.at(-1) !== line) sessionStorage.setItem("lines", JSON.stringify([...lines, line]));
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
    const button = (name) => [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === name);
    document.querySelector('nav[aria-label="Menu principal"]').querySelectorAll("button").forEach((b) => {
      if (b.textContent.trim() === "Configuration") b.click();
    });
    // The screen may take a moment to appear on a loaded machine: the button is pressed once it is there.
    const press = () => (button("Restaurer une sauvegarde") ? button("Restaurer une sauvegarde").click() : setTimeout(press, 100));
    press();`);
  await xdotool("windowactivate", "--sync", await waitForWindow("Choisir une sauvegarde ZUZORIZ KORALIS"));
  await xdotool("key", "ctrl+l");
  await xdotool("type", "--delay", "5", file);
  await sleep(300);
  await xdotool("key", "Return");
  await xdotool("windowactivate", "--sync", await waitForWindow("MESSAGE IMPORTANT"));
  await xdotool("key", "Return");
  // The page answers, and the window paints the share done, while the restore runs.
  await until(
    "the working line shows the share done",
    () =>
      session.run(`const line = [...document.querySelectorAll("body *")]
          .filter((e) => /Restauration en cours : \\d+ %/.test(e.textContent))
          .at(-1);
        line?.scrollIntoView({ block: "center" });
        return Boolean(line);`),
    30_000,
    50,
  );
  await sleep(200);
  await run("import", ["-window", mainWindow, path.join(artifacts, "restore-progress.png")]);
  await until("the page reloads after the restore", async () => /\?restored=\d+$/.test(await session.url()), 60_000);
  await until("the reloaded page renders", () => session.run("return document.readyState === 'complete'"));
  const lines = JSON.parse(await session.run('return sessionStorage.getItem("lines")'));
  assert.equal(lines.at(-1), "Restauration terminée", JSON.stringify(lines));
  assert.ok(lines.length >= 3, `the share done was seen fewer than twice: ${JSON.stringify(lines)}`);
  const counted = await session.invoke("app_info");
  assert.equal(counted.value?.name, "ZUZORIZ KORALIS");
});

test("ill-formed calls and calls without the key are refused before any dialog", async () => {
  const refused = await session.invoke("save_pdf_file", { fileName: "facture", bytes: [1, 256] });
  assert.equal(refused.kind, "argument");
  assert.match(refused.error, /save_pdf_file.*bytes/);
  assert.ok(await noWindow("Enregistrer le fichier PDF"));

  assert.deepEqual(await session.invoke("no_such_command", {}), {
    error: 'unknown command "no_such_command"',
    kind: "argument",
  });
  const forged = await session.runAsync(`const done = arguments[0];
    window.webkit.messageHandlers.koralis.postMessage({ key: "0".repeat(64), command: "app_info" }).then(done);`);
  // Replies cross as JSON text, which the bridge script parses.
  assert.deepEqual(JSON.parse(forged), { error: "appel refusé", kind: "argument", ok: false });
  assert.equal(await session.run("return Object.isFrozen(window.koralisHost) && !Object.keys(window).includes('koralisHost')"), true);

  // Nesting beyond what any call needs is refused where the host reads the message; a call
  // nested 100,000 levels deep (which the page's engine may refuse first) does not bring the host
  // down: the next call is answered.
  for (const [depth, refusal] of [
    [100, "argument"],
    [100_000, undefined],
  ]) {
    const outcome = await session.runAsync(`const [depth, done] = arguments;
      let value = 1;
      for (let i = 0; i < depth; i += 1) value = [value];
      Promise.resolve().then(() => window.koralisHost.invoke("app_info", { x: value }))
        .then(() => done("answered"), (error) => done(error.kind ?? error.name));`, depth);
    if (refusal) assert.equal(outcome, refusal, `nested ${depth} levels`);
    else assert.notEqual(outcome, "answered", `a call nested ${depth} levels deep was answered`);
    assert.equal((await session.invoke("app_info")).value?.name, "ZUZORIZ KORALIS");
  }

  // A frame inside the page gets no bridge of its own.
  const framed = await session.runAsync(`const done = arguments[0];
    const frame = document.createElement("iframe");
    frame.srcdoc = "<p>cadre</p>";
    frame.onload = () => { done(typeof frame.contentWindow.koralisHost); frame.remove(); };
    document.body.appendChild(frame);`);
  assert.equal(framed, "undefined");
});

test("a committed write is announced to the page with its tables", async () => {
  const announced = session.runAsync(`const done = arguments[0];
    window.addEventListener("koralis-changed", (event) => done(event.detail), { once: true });
    window.koralisHost.invoke("add_contact", { name: "Rasoa Hanta", type: "CLIENT" });`);
  const detail = await announced;
  assert.ok(detail.tables.includes("contacts"), JSON.stringify(detail));
});

test("navigation away from the page's origin is refused", async () => {
  await session.run("window.location.href = 'https://example.com/'");
  await sleep(1000);
  assert.match(await session.url(), /^app:\/\/localhost\//);
});

test("pressing the title bar moves the window", async () => {
  const rect = await session.run(`const bar = document.querySelector('[data-koralis-drag]');
    const r = bar.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height };`);
  const start = await geometry(mainWindow);
  const x = start.x + Math.round(rect.x + Math.min(rect.width / 2, 300));
  const y = start.y + Math.round(rect.y + rect.height / 2);
  await xdotool("mousemove", "--sync", String(x), String(y));
  await xdotool("mousedown", "1");
  await sleep(300);
  await xdotool("mousemove", "--sync", String(x + 120), String(y + 60));
  await sleep(300);
  await xdotool("mouseup", "1");
  await until("the window moves", async () => (await geometry(mainWindow)).x !== start.x);
  const moved = await geometry(mainWindow);
  assert.deepEqual([moved.x - start.x, moved.y - start.y], [120, 60]);
});

test("the page's local settings persist, and close_window ends the process", async () => {
  await session.run("localStorage.setItem('koralis-default-invoice-format', 'THERMAL')");
  session.invoke("close_window").catch(() => undefined);
  await until("the window closes", () => noWindow("ZUZORIZ KORALIS"));
  // The data folder is free again once the process has ended.
  await until("the process ends", async () => {
    try {
      await run("flock", ["-n", path.join(dataDir, "data", "koralis.lock"), "true"]);
      return true;
    } catch {
      return false;
    }
  });
  await session.close();

  session = await openSession(driver, binary, path.join(dataDir, "data"));
  await until("the page loads again", () => session.run("return document.readyState === 'complete'"), 20_000);
  assert.equal(await session.run("return localStorage.getItem('koralis-default-invoice-format')"), "THERMAL");
});
