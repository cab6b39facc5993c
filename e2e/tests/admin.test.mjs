// Configuration, backups, the full reset and the staff list, walked as the shop owner does in the
// browser: the real page in Chromium against `koralis --serve` on a fresh data folder.
import { after, before, step, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { BOX_TITLE, answerBoxes as boxesOf } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";

const run = promisify(execFile);
// Every wait of the page fails in seconds, naming what it waited for.
const WAIT_MS = 10_000;
// How long the staff screen's confirmation strip shows a message.
const STRIP_MS = 4_000;

let app;
let scratch;
before(async () => {
  app = await startApp();
  scratch = await mkdtemp(path.join(tmpdir(), "koralis-e2e-admin-"));
});
after(async () => {
  await app?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

async function open() {
  const page = await app.open();
  page.setDefaultTimeout(WAIT_MS);
  return page;
}

const answerBoxes = (page) => boxesOf(page, { timeoutMs: WAIT_MS });

// A backup file of the format, as another copy of the application or any tool may write it.
function backupFile(tables) {
  return JSON.stringify({ appCode: "MAGASIN_KORALIS", backupVersion: 1, exportedAt: "2025-12-14T09:05:07.123Z", tables });
}

async function uploadRestore(text) {
  return step("the server restores a backup", async () => {
    const response = await fetch(`${app.server.origin}/api/backup/restore`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: `Bearer ${app.server.token}` },
      body: text,
    });
    assert.equal(response.status, 200, await response.clone().text());
    return response.json();
  });
}

// A small picture drawn by the page's own canvas: a logo to choose.
async function logoPng(page) {
  const dataUrl = await step("the page draws a logo", () => page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 120;
    canvas.height = 80;
    const g = canvas.getContext("2d");
    g.fillStyle = "#4c261c";
    g.fillRect(0, 0, 120, 80);
    g.fillStyle = "#b76e79";
    g.beginPath();
    g.arc(60, 40, 28, 0, Math.PI * 2);
    g.fill();
    g.fillStyle = "#fff8f0";
    g.font = "bold 22px sans-serif";
    g.fillText("ZK", 45, 48);
    return canvas.toDataURL("image/png");
  }));
  return Buffer.from(dataUrl.split(",")[1], "base64");
}

test("configuration: form, logo, header preview, and the invoice that carries it", async () => {
  // A sale to print, brought in as a backup made elsewhere.
  await uploadRestore(
    backupFile({
      products: [{ id: 4, name: "iPhone 15 Pro 256 Go", category: "Téléphones portables", buyPrice: 4900000, sellPrice: 5600000, currentStock: 2, unit: "PIECE" }],
      sales: [{ id: 12, date: "2025-12-14T09:05:07.123Z", totalAmount: 5600000, totalProfit: 700000, paymentMethod: "ESPECE", isCredit: false, shiftId: 1 }],
      saleItems: [{ id: 1, saleId: 12, productId: 4, quantity: 1, priceAtSale: 5600000, costAtSale: 4900000, profitAtSale: 700000 }],
    }),
  );
  const page = await open();
  const boxes = answerBoxes(page);
  await openScreen(page, "Configuration");
  await page.getByRole("heading", { name: "Configuration du Magasin Koralis", level: 1 }).waitFor();

  const preview = page.getByTestId("header-preview");
  for (const text of ["NOM DE VOTRE ZUZORIZ KORALIS", "Adresse non configurée", "Tél: ---", "NIF: ---", "STAT: ---"]) {
    await preview.getByText(text, { exact: true }).waitFor();
  }
  // Nothing submits while a required field is empty or the VAT is off its 0.01 step.
  const save = page.getByRole("button", { name: "Enregistrer la Configuration" });
  await save.click();
  await page.getByLabel("Nom du magasin koralis").fill("Boutique Élégance");
  await page.getByLabel("Contact Téléphonique").fill("+261 34 12 345 67");
  await page.getByLabel("Adresse Complète").fill("Rue 123, Anosibe, Antananarivo");
  await page.getByLabel("TVA (%) (Optionnel)").fill("20.555");
  await save.click();
  await page.waitForTimeout(300);
  assert.deepEqual(boxes.seen, [], "no question while the form is not valid");

  await page.getByLabel("TVA (%) (Optionnel)").fill("20");
  await page.getByLabel("NIF (Numéro d'Identification Fiscale)").fill("4001234567");
  await page.getByLabel("Logo du magasin koralis").setInputFiles({ name: "logo.png", mimeType: "image/png", buffer: await logoPng(page) });
  await page.getByRole("img", { name: "Logo" }).waitFor();
  await preview.getByText("BOUTIQUE ÉLÉGANCE", { exact: true }).waitFor();
  await preview.getByText("Tél: +261 34 12 345 67", { exact: true }).waitFor();
  await preview.getByText("NIF: 4001234567", { exact: true }).waitFor();

  boxes.answer(true);
  await save.click();
  assert.deepEqual(await boxes.take(2, "saving the configuration"), [
    { type: "confirm", text: `${BOX_TITLE}Voulez-vous enregistrer ces modifications de configuration ?` },
    // The page-wide alert: in a browser the page's own box, without the title that questions carry.
    { type: "alert", text: "Configuration enregistrée avec succès !" },
  ]);
  const [config] = await app.invoke("read_records", { table: "config" });
  assert.equal(config.shopName, "Boutique Élégance");
  assert.equal(config.tvaPercentage, 20);
  assert.equal(config.shopSTAT, "");
  assert.match(config.logo, /^data:image\/png;base64,/);
  await page.getByRole("img", { name: "Logo" }).scrollIntoViewIfNeeded();
  await screenshot(page, "admin", "configuration-with-logo");

  // Coming back reads the stored record into the form.
  await page.reload();
  await openScreen(page, "Configuration");
  await preview.getByText("BOUTIQUE ÉLÉGANCE", { exact: true }).waitFor();
  assert.equal(await page.getByLabel("Nom du magasin koralis").inputValue(), "Boutique Élégance");
  assert.equal(await page.getByLabel("TVA (%) (Optionnel)").inputValue(), "20");

  // The invoice of the sale carries the shop as configured.
  const invoice = await step("the server answers the invoice", async () => {
    const response = await fetch(`${app.server.origin}/api/document`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: `Bearer ${app.server.token}` },
      body: JSON.stringify({ command: "invoice_document", args: { saleId: 12, format: "A4" } }),
    });
    assert.equal(response.status, 200);
    return Buffer.from(await response.arrayBuffer());
  });
  const pdf = path.join(scratch, "facture.pdf");
  await writeFile(pdf, invoice);
  const { stdout } = await run("pdftotext", ["-layout", pdf, "-"], { timeout: WAIT_MS });
  for (const text of ["BOUTIQUE ÉLÉGANCE", "Anosibe", "+261 34 12 345 67", "TVA (20%)", "FAC-000012"]) {
    assert.ok(stdout.toUpperCase().includes(text.toUpperCase()), `the invoice shows ${text}:\n${stdout}`);
  }
  await run("pdftoppm", ["-png", "-r", "60", "-f", "1", "-l", "1", pdf, path.resolve("../test-artifacts/admin/invoice-configured")], { timeout: WAIT_MS });
  assert.deepEqual(page.scriptErrors, []);
  await step("the tab closes", () => page.context().close());
});

test("backup and restore in the browser bring the shop back", async () => {
  await uploadRestore(backupFile({ personnel: [{ id: 3, firstName: "Hery", lastName: "Rakoto", poste: "Comptable", address: "Anosibe", createdAt: "2025-01-10T08:00:00.000Z" }] }));
  const page = await open();
  const boxes = answerBoxes(page);
  await openScreen(page, "Configuration");

  boxes.answer(true);
  const download = page.waitForEvent("download");
  await page.getByRole("button", { name: "Créer une sauvegarde" }).click();
  const file = await step("the backup downloads", () => download, WAIT_MS);
  assert.match(file.suggestedFilename(), /^MAGASIN_KORALIS_sauvegarde_\d{4}-\d{2}-\d{2}\.olbackup\.json$/);
  assert.equal(file.suggestedFilename(), `MAGASIN_KORALIS_sauvegarde_${new Date().toISOString().slice(0, 10)}.olbackup.json`);
  const saved = path.join(scratch, file.suggestedFilename());
  await step("the download is saved", () => file.saveAs(saved), WAIT_MS);
  await page.getByTestId("backup-status").getByText("Sauvegarde téléchargée avec succès.").waitFor();
  await page.getByRole("heading", { name: "Aperçu En-tête Document" }).scrollIntoViewIfNeeded();
  await screenshot(page, "admin", "configuration-backup-section");
  await page.getByRole("button", { name: "Réinitialiser toutes les données" }).scrollIntoViewIfNeeded();
  await screenshot(page, "admin", "configuration-preview-and-reset");
  assert.deepEqual(await boxes.take(1, "backup question"), [
    { type: "confirm", text: `${BOX_TITLE}Voulez-vous créer une sauvegarde complète des données de l’application ?` },
  ]);
  const document = JSON.parse(await readFile(saved, "utf8"));
  assert.deepEqual(Object.keys(document), ["appCode", "backupVersion", "exportedAt", "tables"]);
  assert.equal(document.tables.personnel[0].lastName, "Rakoto");

  // The shop changes after the backup; the restore brings the backup's content back.
  await app.invoke("add_personnel", { firstName: "Fara", lastName: "Rabe", poste: "Livreur", address: "Ivato" });
  const exported = new Date(document.exportedAt);
  const two = (n) => String(n).padStart(2, "0");
  const shown = `${two(exported.getDate())}/${two(exported.getMonth() + 1)}/${exported.getFullYear()} ${two(exported.getHours())}:${two(exported.getMinutes())}:${two(exported.getSeconds())}`;
  boxes.answer(true);
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Restaurer une sauvegarde" }).click();
  await (await step("the file chooser opens", () => chooser, WAIT_MS)).setFiles(saved);
  const reloaded = page.waitForURL(/\?restored=\d+$/, { timeout: WAIT_MS });
  await page.getByText("Restauration terminée. L’application va se recharger.").waitFor();
  await step("the page reloads after the restore", () => reloaded, WAIT_MS);
  assert.deepEqual(await boxes.take(1, "restore question"), [
    {
      type: "confirm",
      text: `${BOX_TITLE}Restaurer la sauvegarde du ${shown} ?\n\nAttention : les données actuelles seront remplacées par celles de cette sauvegarde.`,
    },
  ]);
  const staff = await app.invoke("list_personnel");
  assert.deepEqual(staff.map((m) => m.lastName), ["Rakoto"]);

  // A file that is not a backup is refused with the check's text and changes nothing.
  await page.locator("[data-screen]").first().waitFor();
  await openScreen(page, "Configuration");
  const wrong = path.join(scratch, "pas-une-sauvegarde.json");
  await writeFile(wrong, JSON.stringify({ appCode: "AUTRE", backupVersion: 1, tables: {} }));
  const again = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Restaurer une sauvegarde" }).click();
  await (await step("the file chooser opens again", () => again, WAIT_MS)).setFiles(wrong);
  await page.getByTestId("backup-status").getByText("Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide.").waitFor();
  assert.equal((await app.invoke("list_personnel")).length, 1);
  assert.deepEqual(page.scriptErrors, []);
  await step("the tab closes", () => page.context().close());
});

// Catches: a long restore that shows nothing of its progress (the core's share never reaching the
// page's working line), and a damaged file refused in the JSON reader's English.
test("a long restore shows its share done, and a damaged file says why in French", async () => {
  const contacts = Array.from({ length: 40_000 }, (_, i) => ({ id: i + 1, name: `Client ${i + 1}`, type: "CLIENT", balance: 0 }));
  const large = path.join(scratch, "grande-sauvegarde.json");
  await writeFile(large, backupFile({ contacts }));
  const page = await open();
  const boxes = answerBoxes(page);
  await openScreen(page, "Configuration");
  // Every working line the section shows, kept where the reload after the restore leaves it.
  await step("the page records its working lines", () => page.evaluate(() => {
    const seen = [];
    new MutationObserver(() => {
      const line = document.querySelector("section[aria-labelledby='backup-title'] [role='status']")?.textContent ?? "";
      if (line && seen.at(-1) !== line) {
        seen.push(line);
        sessionStorage.setItem("e2e-working-lines", JSON.stringify(seen));
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  }));
  boxes.answer(true);
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Restaurer une sauvegarde" }).click();
  await (await step("the file chooser opens", () => chooser, WAIT_MS)).setFiles(large);
  const reloaded = page.waitForURL(/\?restored=\d+$/, { timeout: 30_000 });
  await page.getByText(/Restauration en cours : \d+ %/).waitFor({ timeout: 30_000 });
  await screenshot(page, "admin", "restore-progress");
  await step("the page reloads after the restore", () => reloaded, 30_000);
  await boxes.take(1, "restore question");
  const lines = JSON.parse(await step("the working lines are read", () => page.evaluate(() => sessionStorage.getItem("e2e-working-lines"))));
  const shares = lines.map((line) => /^Restauration en cours : (\d+) %$/.exec(line)?.[1]).filter(Boolean).map(Number);
  assert.ok(shares.length >= 2, `working lines: ${JSON.stringify(lines)}`);
  assert.deepEqual(shares, [...shares].sort((a, b) => a - b), "the share only grows");
  assert.ok(shares.every((share) => share < 100), JSON.stringify(shares));
  assert.equal((await app.invoke("contacts_list", { search: "client 39999" })).matchCount, 1);

  const damaged = path.join(scratch, "abimee.json");
  await writeFile(damaged, '{"appCode":"MAGASIN_KORALIS","backupVersion":1,"tables":{"products":[{"id":1,"buyPrice":-01}]}}');
  await page.locator("[data-screen]").first().waitFor();
  await openScreen(page, "Configuration");
  const again = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Restaurer une sauvegarde" }).click();
  await (await step("the file chooser opens again", () => again, WAIT_MS)).setFiles(damaged);
  await page.getByTestId("backup-status").getByText(/^Fichier de sauvegarde illisible : un nombre est mal écrit ou hors des limites \(ligne 1, colonne \d+\)\.$/).waitFor();
  assert.equal((await app.invoke("contacts_list", {})).matchCount, 40_000);
  assert.deepEqual(page.scriptErrors, []);
  await step("the tab closes", () => page.context().close());
});

test("the full reset empties the shop and keeps the page connected", async () => {
  await app.invoke("add_personnel", { firstName: "Fara", lastName: "Rabe", poste: "Livreur", address: "Ivato" });
  const page = await open();
  await step("a local setting is kept", () => page.evaluate(() => localStorage.setItem("koralis-default-invoice-format", "THERMAL")));
  const boxes = answerBoxes(page);
  await openScreen(page, "Configuration");

  // No to the second question changes nothing.
  boxes.answer(true, false);
  await page.getByRole("button", { name: "Réinitialiser toutes les données" }).click();
  const refused = await boxes.take(2, "reset questions");
  assert.match(refused[0].text, /^MESSAGE IMPORTANT\n\n⚠️ ATTENTION TOTALE : Vous allez effacer ABSOLUMENT TOUT/);
  assert.equal(refused[1].text, `${BOX_TITLE}Dernière confirmation — remettre l'application à zéro total comme si elle n'avait jamais été utilisée ?`);
  assert.ok((await app.invoke("list_personnel")).length > 0);

  boxes.answer(true, true);
  const reloaded = page.waitForURL(/\?reset=\d+$/, { timeout: WAIT_MS });
  await page.getByRole("button", { name: "Réinitialiser toutes les données" }).click();
  await step("the page reloads after the reset", () => reloaded, WAIT_MS);
  const seen = await boxes.take(3, "reset");
  assert.equal(seen[2].text, "✅ Réinitialisation complète effectuée. L'application va redémarrer.");
  await page.locator("[data-screen]").first().waitFor();
  assert.equal(await step("the local settings are read", () => page.evaluate(() => localStorage.getItem("koralis-default-invoice-format"))), null);

  // The reloaded page still reaches the application, and every id starts again at 1.
  await openScreen(page, "Personnel");
  await page.getByText("0 membre(s) enregistré(s)").waitFor();
  await page.getByText("Aucun membre enregistré").waitFor();
  const member = await app.invoke("add_personnel", { firstName: "Hery", lastName: "Rakoto", poste: "Comptable", address: "Anosibe" });
  assert.equal(member.id, 1);
  await page.getByText("1 membre(s) enregistré(s)").waitFor();
  await openScreen(page, "Configuration");
  assert.equal(await page.getByLabel("Nom du magasin koralis").inputValue(), "");
  assert.deepEqual(page.scriptErrors, []);
  await step("the tab closes", () => page.context().close());
});

test("the staff list: add, check, edit, sort and delete", async () => {
  await app.invoke("reset_everything");
  const page = await open();
  // The strip's timers run on a clock the test can move. That clock still runs on its own: a strip
  // leaving 4 s after its message moves the form and the rows under it, and a click under load
  // could land where a button was a moment before. Each message is checked, then its strip is sent
  // away before the next click (so no earlier timer is left to clear a later message either).
  await page.clock.install();
  const boxes = answerBoxes(page);
  async function messageShownThenGone(text) {
    await page.getByRole("status").getByText(text).waitFor();
    await page.clock.runFor(STRIP_MS);
    await page.getByRole("status").waitFor({ state: "detached" });
  }
  await openScreen(page, "Personnel");
  await page.getByText("Aucun membre enregistré").waitFor();
  await page.getByText("Cliquez sur « Ajouter un membre » pour commencer.").waitFor();

  const form = page.getByRole("form", { name: "Ajouter un membre" });
  async function add({ firstName, lastName, poste, cin, phone, address }) {
    await page.getByRole("button", { name: "Ajouter un membre" }).click();
    await form.waitFor();
    await form.getByLabel("Prénom").fill(firstName);
    await form.getByRole("textbox", { name: "Nom", exact: true }).fill(lastName);
    if (poste) await form.getByLabel("Poste").selectOption(poste);
    if (cin) await form.getByLabel("CIN").fill(cin);
    if (phone) await form.getByLabel("Téléphone").fill(phone);
    await form.getByLabel("Adresse").fill(address);
    boxes.answer(true);
    await form.getByRole("button", { name: "Ajouter" }).click();
    await form.waitFor({ state: "detached" });
    assert.deepEqual(await boxes.take(1, `adding ${lastName}`), [
      { type: "confirm", text: `${BOX_TITLE}Confirmer l'ajout de ce membre du personnel ?` },
    ]);
    await messageShownThenGone("Enregistré avec succès.");
  }

  // The form's own checks, in the form, with nothing asked.
  await page.getByRole("button", { name: "Ajouter un membre" }).click();
  assert.equal(await form.getByLabel("Prénom").evaluate((el) => el === document.activeElement), true);
  assert.equal(await form.getByLabel("Poste").inputValue(), "Gérant / Propriétaire");
  await form.getByRole("button", { name: "Ajouter" }).click();
  await form.getByRole("alert").getByText("Le prénom et le nom sont obligatoires.").waitFor();
  await form.getByLabel("Prénom").fill("Hery");
  await form.getByRole("textbox", { name: "Nom", exact: true }).fill("Rakoto");
  await form.getByLabel("Adresse").fill("   ");
  await form.getByRole("button", { name: "Ajouter" }).click();
  await form.getByRole("alert").getByText("L'adresse est obligatoire.").waitFor();
  await screenshot(page, "admin", "staff-form-error");
  assert.deepEqual(boxes.seen, []);
  await page.getByRole("button", { name: "Annuler" }).first().click();
  await form.waitFor({ state: "detached" });

  await add({ firstName: "  Hery ", lastName: " Rakoto ", poste: "Comptable", cin: " 101 211 ", phone: "034 12 345 67", address: " Anosibe " });
  await add({ firstName: "Zo", lastName: "Zafy", poste: "Livreur", address: "Ivato" });
  await add({ firstName: "Élise", lastName: "Étienne", poste: "Caissier / Caissière", address: "Analakely, Antananarivo, face à la gare routière du nord" });
  await add({ firstName: "Abel", lastName: "Andry", address: "Ambohijatovo" });
  await page.getByText("4 membre(s) enregistré(s)").waitFor();

  const rows = page.getByRole("table").locator("tbody tr");
  const firstCells = async () => rows.locator("td:first-child").allTextContents();
  assert.deepEqual(await firstCells(), ["Andry Abel", "Étienne Élise", "Rakoto Hery", "Zafy Zo"]);
  const rakoto = rows.filter({ hasText: "Rakoto Hery" });
  assert.deepEqual(await rakoto.locator("td").allTextContents(), ["Rakoto Hery", "Comptable", "034 12 345 67", "101 211", "Anosibe", ""]);
  const tagClass = (row) => row.locator("td:nth-child(2) span").getAttribute("class");
  assert.match(await tagClass(rakoto), /amber/);
  assert.match(await tagClass(rows.filter({ hasText: "Andry" })), /purple/);
  assert.match(await tagClass(rows.filter({ hasText: "Zafy" })), /orange/);
  assert.equal(await rows.filter({ hasText: "Zafy" }).locator("td").nth(2).textContent(), "—");
  await page.mouse.move(0, 0);
  await rows.filter({ hasText: "Étienne" }).hover();
  await screenshot(page, "admin", "staff-list");

  // Editing Rakoto, then switching to Zafy: the form shows Zafy, and saving changes Zafy alone.
  await rakoto.hover();
  await rakoto.getByRole("button", { name: "Modifier" }).click();
  const editForm = page.getByRole("form", { name: "Modifier le membre" });
  assert.equal(await editForm.getByLabel("Prénom").inputValue(), "Hery");
  const zafy = rows.filter({ hasText: "Zafy" });
  await zafy.hover();
  await zafy.getByRole("button", { name: "Modifier" }).click();
  assert.equal(await editForm.getByLabel("Prénom").inputValue(), "Zo");
  await editForm.getByLabel("Téléphone").fill("033 00 111 22");
  boxes.answer(true);
  await editForm.getByRole("button", { name: "Enregistrer" }).click();
  await editForm.waitFor({ state: "detached" });
  assert.deepEqual(await boxes.take(1, "editing Zafy"), [{ type: "confirm", text: `${BOX_TITLE}Confirmer la modification ?` }]);
  await zafy.getByText("033 00 111 22").waitFor();
  await messageShownThenGone("Enregistré avec succès.");

  // Clearing Rakoto's phone removes it; the list shows a dash.
  await rakoto.hover();
  await rakoto.getByRole("button", { name: "Modifier" }).click();
  await editForm.getByLabel("Téléphone").fill("");
  boxes.answer(true);
  await editForm.getByRole("button", { name: "Enregistrer" }).click();
  await editForm.waitFor({ state: "detached" });
  await boxes.take(1, "clearing the phone");
  await rakoto.locator("td").nth(2).getByText("—").waitFor();
  await messageShownThenGone("Enregistré avec succès.");
  const stored = (await app.invoke("list_personnel")).find((m) => m.lastName === "Rakoto");
  assert.equal("phone" in stored, false);
  assert.equal(stored.firstName, "Hery");
  assert.equal(stored.cin, "101 211");

  // Deleting asks with the name in straight quotes.
  await zafy.hover();
  boxes.answer(true);
  await zafy.getByRole("button", { name: "Supprimer" }).click();
  await page.getByRole("status").getByText("Membre supprimé.").waitFor();
  assert.deepEqual(await boxes.take(1, "deleting Zafy"), [
    { type: "confirm", text: `${BOX_TITLE}Supprimer "Zo Zafy" ? Cette action est irréversible.` },
  ]);
  await page.getByText("3 membre(s) enregistré(s)").waitFor();
  assert.deepEqual(page.scriptErrors, []);
  await step("the tab closes", () => page.context().close());
});
