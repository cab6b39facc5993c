// The stock screen in a real browser against `koralis --serve`: entries, a replenishment by a
// differently capitalised name, an edit down to 0, the searches, a history line deleted with its
// stock recomputed, a product deleted, and the data after a restart.
import { after, before, step, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { launchBrowser, newPage } from "../lib/browser.mjs";
import { startServer } from "../lib/server.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { recordBoxes } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";
import { frenchDay } from "../lib/days.mjs";

let dataDir;
let server;
let browser;
let page;
// Every box the page showed, in order: [type, text without the box title].
let boxes = [];
// What the next confirmation answers.
let answer = true;

async function openStock() {
  page = await newPage(browser);
  recordBoxes(page, (box) => boxes.push(box), () => answer);
  await page.goto(server.url);
  await openScreen(page, "Stock Koralis", "GESTION DU STOCK KORALIS");
}

before(async () => {
  dataDir = await mkdtemp(path.join(tmpdir(), "koralis-e2e-stock-"));
  // Madagascar's clock, so that an entry day shows at 03:00 as the shop sees it.
  process.env.TZ = "Indian/Antananarivo";
  server = await startServer({ dataDir });
  browser = await step("Chromium starts", () => launchBrowser());
  await openStock();
});

after(async () => {
  await step("Chromium closes", () => browser?.close()).catch(() => undefined);
  await server?.stop();
  if (dataDir) await rm(dataDir, { recursive: true, force: true });
});

const products = () => page.getByRole("region", { name: "Produits", exact: true });
const history = () => page.getByRole("region", { name: "Historique des entrées produits" });
const productRow = (name) => products().getByRole("row").filter({ has: page.getByText(name, { exact: true }) });
const entryForm = () => page.getByRole("form", { name: "Nouveau matériel / Approvisionnement existant" });

async function enterProduct({ day, name, category, brand, unit, otherUnit, quantity, buy, sell }) {
  await page.getByRole("button", { name: "Nouveau matériel" }).click();
  const form = entryForm();
  await form.getByLabel("Date d'Entrée").fill(frenchDay(day));
  await form.getByLabel("Nom du matériel koralis").fill(name);
  if (category) await form.getByLabel("Catégorie").selectOption(category);
  if (brand) await form.getByLabel("Marque").fill(brand);
  if (unit) await form.getByLabel("Unité de Mesure").selectOption(unit);
  if (otherUnit) await form.getByLabel("Précisez l'unité").fill(otherUnit);
  await form.getByLabel("Quantité initiale (> 0)").fill(String(quantity));
  await form.getByLabel("P.U Achat (Ar)").fill(String(buy));
  await form.getByLabel("P.U Vente (Ar)").fill(String(sell));
  await form.getByRole("button", { name: "Valider / Ajouter au stock" }).click();
  await entryForm().waitFor({ state: "detached" });
}

async function expectText(locator, text) {
  await locator.filter({ hasText: text }).first().waitFor({ timeout: 5000 }).catch(async () => {
    assert.fail(`expected "${text}" in: ${await locator.first().innerText()}`);
  });
}

test("entering two products and replenishing one by another capitalisation", async () => {
  boxes = [];
  await page.getByRole("button", { name: "Nouveau matériel" }).click();
  // The margins follow the typing.
  const form = entryForm();
  await form.getByLabel("Quantité initiale (> 0)").fill("4");
  await form.getByLabel("P.U Achat (Ar)").fill("1500000");
  await form.getByLabel("P.U Vente (Ar)").fill("1850000");
  assert.equal(await page.getByTestId("entry-margin").innerText(), "1.400.000 Ar");
  await screenshot(page, "stock", "entry-form");
  await page.getByRole("button", { name: "Annuler" }).first().click();
  await entryForm().waitFor({ state: "detached" });

  await enterProduct({ day: "2025-05-23", name: "iPhone 15 Pro Max", brand: "Apple", quantity: 4, buy: 1500000, sell: 1850000 });
  await enterProduct({
    day: "2025-06-02",
    name: "Galaxy Tab S9",
    category: "Tablettes",
    brand: "Samsung",
    unit: "autre",
    otherUnit: "boîte",
    quantity: 3,
    buy: 900000,
    sell: 1100000,
  });
  await enterProduct({ day: "2025-05-30", name: "iphone 15 pro max", brand: "Apple", quantity: 6, buy: 1500000, sell: 1850000 });

  assert.deepEqual(boxes, [
    ["confirm", "Confirmer l'enregistrement de ce nouveau produit ?"],
    ["confirm", "Confirmer l'enregistrement de ce nouveau produit ?"],
    ["confirm", "Confirmer l'enregistrement de ce nouveau produit ?"],
    ["alert", "Produit existant mis à jour. Total stock : 4 + 6 = 10. L'historique garde cette entrée séparée à la date choisie."],
  ]);
  await expectText(page.getByTestId("product-count"), "2 RÉFÉRENCES");
  await expectText(productRow("iPhone 15 Pro Max"), "10 pièce");
  await expectText(productRow("Galaxy Tab S9"), "3 boîte");
  // The entry history keeps each arrival apart, shown at 03:00 in Madagascar.
  await expectText(page.getByTestId("entry-count"), "3 ENTRÉES");
  await expectText(page.getByTestId("history-products"), "2 PRODUITS");
  await expectText(page.getByTestId("history-total"), "17.700.000 Ar");
  await expectText(history().getByRole("row"), "30/05/2025 03:00");
  assert.equal(await page.getByTestId("total-margin").innerText(), "+4.100.000 Ar");
  await screenshot(page, "stock", "stock-screen");
  await history().getByRole("table").scrollIntoViewIfNeeded();
  await screenshot(page, "stock", "entry-history");
});

test("editing a product down to 0, after a refused total", async () => {
  boxes = [];
  await productRow("Galaxy Tab S9").getByRole("button", { name: "MODIF", exact: true }).click();
  const dialog = page.getByRole("dialog");
  await dialog.getByLabel("Qté ajoutée / retirée").fill("-4");
  await dialog.getByRole("button", { name: "Enregistrer les modifications" }).click();
  await expectText(dialog.getByRole("alert"), "Le total ne peut pas être négatif. Vérifiez la quantité saisie.");
  assert.deepEqual(boxes, [], "a refused total must not ask the question");

  await dialog.getByLabel("Qté ajoutée / retirée").fill("-3");
  assert.equal(await dialog.locator("output").innerText(), "0");
  await screenshot(page, "stock", "edit-dialog");
  await dialog.getByRole("button", { name: "Enregistrer les modifications" }).click();
  await dialog.waitFor({ state: "detached" });
  assert.deepEqual(boxes, [["confirm", 'Confirmer la modification du produit "Galaxy Tab S9" ?\n\nStock réel : 3 → 0 (-3)']]);
  await expectText(productRow("Galaxy Tab S9"), "0 boîte");
  const badge = productRow("Galaxy Tab S9").getByText("0 boîte");
  assert.match(await badge.getAttribute("class"), /text-red/);
  // A correction is not an entry: the history is unchanged.
  await expectText(page.getByTestId("entry-count"), "3 ENTRÉES");
});

test("searching products by price with and without separators, and by availability", async () => {
  const search = products().getByRole("searchbox", { name: "Recherche produits" });
  const cases = [
    ["1.500.000", ["iPhone 15 Pro Max"]],
    ["1500000", ["iPhone 15 Pro Max"]],
    ["rupture", ["Galaxy Tab S9"]],
    ["2025-06-02", ["Galaxy Tab S9"]],
    ["", ["iPhone 15 Pro Max", "Galaxy Tab S9"]],
  ];
  for (const [text, names] of cases) {
    await search.fill(text);
    // The previous answer stays shown until the core answers the new search.
    await page
      .waitForFunction(
        (expected) => JSON.stringify([...document.querySelectorAll('[data-testid="product-name"]')].map((e) => e.textContent)) === expected,
        JSON.stringify(names),
        { timeout: 5000 },
      )
      .catch(async () => {
        assert.fail(`search "${text}" shows ${JSON.stringify(await products().getByTestId("product-name").allInnerTexts())}`);
      });
    await expectText(page.getByTestId("product-count"), `${names.length} RÉFÉRENCES`);
    // The totals stay those of the whole stock.
    assert.equal(await page.getByTestId("total-margin").innerText(), "+3.500.000 Ar");
  }
});

// Catches: the count and totals of an older search left beside the lines of a newer one typed
// letter by letter (they come as their own answer, after the lines), or never asked again.
test("the history's count and totals follow the search typed letter by letter", async () => {
  const search = history().getByRole("searchbox", { name: "Recherche historique" });
  await search.pressSequentially("galaxy", { delay: 40 });
  await expectText(page.getByTestId("entry-count"), "1 ENTRÉES");
  await expectText(page.getByTestId("history-products"), "1 PRODUIT");
  await expectText(page.getByTestId("history-total"), "2.700.000 Ar");
  await search.fill("");
  await expectText(page.getByTestId("entry-count"), "3 ENTRÉES");
  await expectText(page.getByTestId("history-products"), "2 PRODUITS");
  await expectText(page.getByTestId("history-total"), "17.700.000 Ar");
});

test("deleting a history line recomputes the stock", async () => {
  boxes = [];
  const line = history().getByRole("row").filter({ hasText: "30/05/2025" });
  await line.getByRole("button", { name: "Suppr.", exact: true }).click();
  await expectText(page.getByTestId("entry-count"), "2 ENTRÉES");
  assert.deepEqual(boxes, [
    ["confirm", 'Supprimer cette ligne d\'historique d\'entrée pour "iPhone 15 Pro Max" ? Le stock du produit sera recalculé automatiquement.'],
  ]);
  await expectText(productRow("iPhone 15 Pro Max"), "4 pièce");
});

// Catches: the button counting ticks the search hides, while its question and the deletion take
// only the lines the search finds.
test("ticked lines: the head box, the count, and a declined bulk deletion", async () => {
  boxes = [];
  await history().getByRole("checkbox", { name: "Tout cocher / décocher" }).check();
  await history().getByRole("button", { name: "Supprimer cochés (2)" }).waitFor();
  // Narrowing the search keeps both ticked, but counts only the one it finds.
  await history().getByRole("searchbox", { name: "Recherche historique" }).fill("galaxy");
  await expectText(page.getByTestId("entry-count"), "1 ENTRÉES");
  answer = false;
  await history().getByRole("button", { name: "Supprimer cochés (1)" }).click();
  // The next answer may only change once this question has been declined.
  await until("the deletion is asked", () => boxes.length > 0);
  answer = true;
  assert.deepEqual(boxes, [
    ["confirm", "Supprimer 1 ligne(s) d'historique d'entrée sélectionnée(s) ? Les stocks concernés seront recalculés automatiquement."],
  ]);
  await history().getByRole("checkbox", { name: "Tout cocher / décocher" }).uncheck();
  await history().getByRole("button", { name: /Supprimer cochés/ }).waitFor({ state: "detached" });
  // The hidden line kept its tick, and counts again once the search shows it.
  await history().getByRole("searchbox", { name: "Recherche historique" }).fill("");
  await expectText(page.getByTestId("entry-count"), "2 ENTRÉES");
  await history().getByRole("button", { name: "Supprimer cochés (1)" }).waitFor();
});

test("deleting a product takes its lines, and everything survives a restart", async () => {
  boxes = [];
  await productRow("Galaxy Tab S9").getByRole("button", { name: "SUPPR.", exact: true }).click();
  await productRow("Galaxy Tab S9").waitFor({ state: "detached" });
  assert.equal(boxes[0][1].split("\n")[0], "SUPPRESSION DÉFINITIVE DU PRODUIT");
  assert.ok(boxes[0][1].includes("Produit : Galaxy Tab S9\nStock actuel : 0\n"));
  await expectText(page.getByTestId("entry-count"), "1 ENTRÉES");
  assert.deepEqual(page.scriptErrors, []);

  await page.context().close();
  await server.stop();
  server = await startServer({ dataDir });
  await openStock();
  await expectText(productRow("iPhone 15 Pro Max"), "4 pièce");
  await expectText(page.getByTestId("product-count"), "1 RÉFÉRENCES");
  await expectText(page.getByTestId("entry-count"), "1 ENTRÉES");
});
