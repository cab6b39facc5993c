// A day at the point of sale in a real browser against `koralis --serve`: a cash session opened,
// two products sold in cash (a double click records one sale), a credit sale to a walk-in
// customer, the first sale reopened and modified, the second deleted; stock, ledger and debts
// checked in the file, the invoices downloaded, and an open stock screen following every sale.
import { after, before, step, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { BOX_TITLE } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";
import { frenchDay } from "../lib/days.mjs";

// Every wait of this file gives up after STEP ms and names what it waited for.
const STEP = 10_000;
const artifacts = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../test-artifacts/sales");

let app;
let page;
let stockPage;
let boxes;

// Answers the page's own boxes in order (true = OK) and records what each said.
function answerBoxes(target) {
  const answers = [];
  const seen = [];
  target.on("dialog", async (dialog) => {
    const text = dialog.message();
    seen.push({ type: dialog.type(), text: text.startsWith(BOX_TITLE) ? text.slice(BOX_TITLE.length) : text });
    if (dialog.type() === "confirm" && answers.shift() === true) await dialog.accept();
    else if (dialog.type() === "alert") await dialog.accept();
    else await dialog.dismiss();
  });
  return {
    answer: (...next) => answers.push(...next),
    // Waits until `count` boxes were shown, then hands them over.
    async take(count, what) {
      await until(`${what}: ${count} box(es) shown`, () => seen.length >= count, STEP, 50);
      return seen.splice(0, seen.length);
    },
    pending: () => seen.length,
  };
}

const records = (table) => app.invoke("read_records", { table });
const productButton = (name) => page.getByRole("region", { name: "Produits en stock" }).getByRole("button", { name: new RegExp(name) });
const panel = () => page.getByRole("complementary");
const historyRow = (text) => page.getByRole("table").getByRole("row").filter({ hasText: text });
const stockRow = (name) => stockPage.getByRole("region", { name: "Produits", exact: true }).getByRole("row").filter({ has: stockPage.getByText(name, { exact: true }) });

async function expectText(locator, text, what) {
  await locator.filter({ hasText: text }).first().waitFor({ timeout: STEP }).catch(async () => {
    assert.fail(`${what}: expected "${text}" in: ${await locator.first().innerText().catch(() => "(nothing)")}`);
  });
}

// Clicks and takes the download the click starts; answers its name and saves it for a look.
async function download(click, what) {
  const [file] = await Promise.all([page.waitForEvent("download", { timeout: STEP }), click()]).catch((error) => {
    assert.fail(`${what}: no download within ${STEP} ms (${error.message})`);
  });
  await mkdir(artifacts, { recursive: true });
  const saved = path.join(artifacts, file.suggestedFilename());
  await step(`${what} is saved`, () => file.saveAs(saved));
  return { name: file.suggestedFilename(), saved };
}

// Turns the PDF's first page into a PNG to look at; a PDF that poppler cannot read fails the test.
function pdfToPng(pdf, png) {
  return step(`pdftoppm reads ${path.basename(pdf)}`, () =>
    new Promise((resolve, reject) =>
      execFile("pdftoppm", ["-png", "-r", "60", "-singlefile", pdf, png], { timeout: STEP }, (error) => (error ? reject(error) : resolve())),
    ),
  );
}

before(async () => {
  process.env.TZ = "Indian/Antananarivo";
  app = await startApp();
  for (const [name, category, quantity, buy, sell] of [
    ["iPhone 15 Pro", "Téléphones portables", 3, 4_000_000, 4_500_000],
    ["Galaxy Tab S9", "Tablettes", 2, 2_500_000, 3_000_000],
    ["Câble USB-C", "Accessoires pour téléphone", 10, 15_000, 25_000],
  ]) {
    await app.invoke("enter_product", { entryDay: "2025-05-23", name, category, quantity: String(quantity), buyPrice: String(buy), sellPrice: String(sell), unit: "PIECE" });
  }
  // The stock screen stays open in its own tab the whole day.
  stockPage = await app.open();
  stockPage.context().setDefaultTimeout(STEP);
  await openScreen(stockPage, "Stock Koralis");
  await stockRow("iPhone 15 Pro").waitFor();

  page = await app.open({ width: 1400, height: 900 });
  page.context().setDefaultTimeout(STEP);
  boxes = answerBoxes(page);
});

after(async () => {
  await app?.close();
});

test("without a cash session nothing can be sold; the session is opened from Recette", async () => {
  await openScreen(page, "Vente Koralis");
  await page.getByRole("heading", { name: "Vente directe koralis", level: 1 }).waitFor();
  await page.getByText("Action Requise: Ouvrir une recette avant de vendre.").waitFor();
  await page.getByRole("heading", { name: "TÉLÉPHONES PORTABLES", level: 3 }).waitFor();
  assert.equal(await productButton("iPhone 15 Pro").isDisabled(), true);
  await page.getByText("Facture Vide").waitFor();
  await page.getByText("Aucune vente trouvée").waitFor();
  await screenshot(page, "sales", "no-session");

  await openScreen(page, "Recette");
  boxes.answer(true);
  await page.getByRole("button", { name: "Ouvrir la Recette" }).click();
  await page.getByRole("button", { name: "Fermer la Recette" }).waitFor();
  await boxes.take(1, "the opening question");
  await openScreen(page, "Vente Koralis");
  // The screen is drawn again: wait for its answer rather than read the old one.
  await until("the products can be picked", async () => !(await productButton("iPhone 15 Pro").isDisabled()));
  assert.equal(await page.getByText("Action Requise: Ouvrir une recette avant de vendre.").count(), 0);
});

test("two products sold in cash: a double click records one sale, the invoice downloads", async () => {
  // Groups in the shop's order, each with its figures.
  const headings = await page.getByRole("region", { name: "Produits en stock" }).getByRole("heading", { level: 3 }).allInnerTexts();
  assert.deepEqual(headings, ["TÉLÉPHONES PORTABLES", "TABLETTES", "ACCESSOIRES POUR TÉLÉPHONE"]);
  await page.getByText("1 produit(s) • stock total : 10").waitFor();

  await productButton("iPhone 15 Pro").click();
  await productButton("Câble USB-C").click();
  await panel().getByRole("button", { name: "Augmenter la quantité" }).nth(1).click();
  await expectText(page.getByTestId("invoice-articles"), "3 articles", "the article count");
  await expectText(page.getByTestId("invoice-total"), "4.550.000", "the total");
  assert.equal(await panel().getByRole("button", { name: "ESPÈCE" }).getAttribute("aria-pressed"), "true");
  await screenshot(page, "sales", "cart");

  boxes.answer(true);
  const invoice = await download(() => panel().getByRole("button", { name: "Valider la Transaction" }).dblclick(), "the first invoice");
  assert.equal(invoice.name, "Facture_FAC-000001_A4.pdf");
  assert.equal((await readFile(invoice.saved)).subarray(0, 5).toString(), "%PDF-");
  await pdfToPng(invoice.saved, path.join(artifacts, "invoice-1"));
  await page.getByRole("heading", { name: "Vente Validée !" }).waitFor();
  await expectText(page.getByTestId("invoice-number"), "Facture générée: FAC-000001", "the success view");
  await page.getByText("Format actuel : Facture A4 standard").waitFor();
  assert.deepEqual(await boxes.take(1, "the validation question"), [{ type: "confirm", text: "Souhaitez-vous valider cette vente et enregistrer la transaction ?" }]);
  assert.equal(boxes.pending(), 0, "the second click asked again");
  await screenshot(page, "sales", "success");

  assert.equal((await records("sales")).length, 1, "a double click recorded two sales");
  const [entry] = await records("financialTransactions");
  assert.equal(entry.amount, 4_550_000);
  assert.equal(entry.description, "Vente #1");
  // The stock screen open in the other tab follows the sale by itself.
  await expectText(stockRow("iPhone 15 Pro"), "2 pièce", "the stock screen after the sale");
  await expectText(stockRow("Câble USB-C"), "8 pièce", "the stock screen after the sale");

  await page.getByRole("button", { name: "Nouvelle Vente" }).click();
  await page.getByText("Facture Vide").waitFor();
  await expectText(historyRow("4.550.000 Ar"), "ESPÈCE", "the history");
});

test("a credit sale to a walk-in customer, on the thermal receipt made the default", async () => {
  await productButton("Galaxy Tab S9").click();
  await productButton("Galaxy Tab S9").click();
  await productButton("Galaxy Tab S9").click();
  assert.deepEqual(await boxes.take(1, "the shortage"), [{ type: "alert", text: "Stock insuffisant pour Galaxy Tab S9. Stock disponible: 2" }]);
  assert.equal(await panel().getByRole("listitem").count(), 2);
  assert.equal(await panel().getByRole("button", { name: "Augmenter la quantité" }).first().isDisabled(), true);
  await panel().getByRole("button", { name: "Retirer cette ligne" }).first().click();
  assert.equal(await panel().getByRole("listitem").count(), 1);

  await panel().getByRole("button", { name: "DETTE CLIENT" }).click();
  const validate = panel().getByRole("button", { name: "Valider la Transaction" });
  assert.equal(await validate.isDisabled(), true, "credit for nobody");
  await panel().getByLabel("Nom du client").fill("Hery Rabe");
  await panel().getByLabel("Contact").fill("034 11 222 33");
  await panel().getByLabel("Date de règlement client").fill(frenchDay("2026-01-15"));
  await expectText(page.getByTestId("credit-notice"), "Après validation, 3.000.000 Ar sera ajouté automatiquement dans Dettes → Dettes clients.", "the credit notice");
  await panel().getByRole("button", { name: "Papier thermique" }).click();
  await panel().getByLabel("Utiliser ce format comme choix par défaut").check();
  await screenshot(page, "sales", "credit");

  boxes.answer(true);
  const receipt = await download(() => validate.click(), "the receipt");
  assert.equal(receipt.name, "Facture_FAC-000002_Thermique.pdf");
  await pdfToPng(receipt.saved, path.join(artifacts, "receipt-2"));
  await boxes.take(1, "the validation question");
  await page.getByText("Format actuel : Facture à papier thermique").waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem("koralis-default-invoice-format")), "THERMAL");

  const [customer] = await records("contacts");
  assert.deepEqual([customer.name, customer.type, customer.phone, customer.balance], ["Hery Rabe", "CLIENT", "034 11 222 33", 3_000_000]);
  const [debt] = await records("credits");
  assert.deepEqual([debt.description, debt.amount, debt.status, debt.dueDate], ["Vente à dette #2", 3_000_000, "PENDING", "2026-01-15T00:00:00.000Z"]);
  const sale = (await records("sales"))[1];
  assert.equal(sale.customerId, customer.id);
  assert.equal(sale.walkInCustomerName, undefined);

  await page.getByRole("button", { name: "Nouvelle Vente" }).click();
  // After a validation the payment method stays, the walk-in fields do not.
  await productButton("Câble USB-C").click();
  assert.equal(await panel().getByRole("button", { name: "ESPÈCE" }).getAttribute("aria-pressed"), "true");
  assert.equal(await panel().getByLabel("Nom du client").inputValue(), "");
  assert.equal(await panel().getByRole("button", { name: "Papier thermique" }).getAttribute("aria-pressed"), "true");
});

test("the first sale reopened and modified keeps its number; the second deleted gives everything back", async () => {
  boxes.answer(true);
  await historyRow("4.550.000 Ar").getByRole("cell").nth(2).click();
  assert.deepEqual(await boxes.take(1, "the replacing question"), [{ type: "confirm", text: "La facture en cours sera remplacée par cette vente. Continuer ?" }]);
  await panel().getByRole("heading", { name: "Modification Facture #1" }).waitFor();
  await expectText(page.getByTestId("invoice-articles"), "3 articles", "the reopened sale");
  await screenshot(page, "sales", "modifying");

  // One more phone, no cable.
  await panel().getByRole("button", { name: "Augmenter la quantité" }).first().click();
  await panel().getByRole("button", { name: "Supprimer cette ligne" }).nth(1).click();
  await expectText(page.getByTestId("invoice-total"), "9.000.000", "the modified total");
  boxes.answer(true);
  const receipt = await download(() => panel().getByRole("button", { name: "Enregistrer Modification" }).click(), "the modified invoice");
  assert.equal(receipt.name, "Facture_FAC-000001_Thermique.pdf");
  await expectText(page.getByTestId("invoice-number"), "FAC-000001", "the modified sale's number");
  await boxes.take(1, "the validation question");
  await page.getByRole("button", { name: "Nouvelle Vente" }).click();

  boxes.answer(true);
  await historyRow("3.000.000 Ar").getByRole("button", { name: "Suppr." }).click();
  assert.deepEqual(await boxes.take(1, "the deletion question"), [
    {
      type: "confirm",
      text: "Supprimer 1 vente(s) de l'historique ? Les produits vendus seront remis en stock et les écritures/dettes liées seront supprimées.",
    },
  ]);
  await historyRow("3.000.000 Ar").waitFor({ state: "detached" });
  await screenshot(page, "sales", "after-deletion");

  const stock = Object.fromEntries((await records("products")).map((p) => [p.name, p.currentStock]));
  assert.deepEqual(stock, { "iPhone 15 Pro": 1, "Galaxy Tab S9": 2, "Câble USB-C": 10 });
  const ledger = await records("financialTransactions");
  assert.deepEqual(
    ledger.map((e) => [e.description, e.amount, e.referenceId]),
    [["Vente modifiée #1", 9_000_000, 1]],
  );
  assert.deepEqual(await records("credits"), []);
  assert.equal((await records("contacts"))[0].balance, 0);
  await expectText(stockRow("Galaxy Tab S9"), "2 pièce", "the stock screen after the deletion");
  await expectText(stockRow("iPhone 15 Pro"), "1 pièce", "the stock screen after the modification");
  assert.deepEqual(page.scriptErrors, []);
  assert.deepEqual(stockPage.scriptErrors, []);
});

// Catches: a screen left and come back to before its exit has finished, brought back whole with
// the invoice it held.
test("leaving the screen empties the cart, even when coming straight back", async () => {
  await productButton("Câble USB-C").click();
  await until("the cart holds the cable", async () => (await panel().getByRole("listitem").count()) === 1);
  await openScreen(page, "Recette");
  await openScreen(page, "Vente Koralis");
  await page.getByText("Facture Vide").waitFor();
});

// Catches: a "Supprimer cochés" button that still counts a ticked sale the history search hides,
// while the question and the deletion leave it out; and a customer choice that offers only the
// first customers instead of searching them all.
test("a ticked sale the search hides is neither counted nor deleted; the customer is found by name", async () => {
  const [product] = (await records("products")).filter((p) => p.name === "Câble USB-C");
  const cash = await app.invoke("validate_sale", { lines: [{ productId: product.id, quantity: 1 }], paymentMethod: "ESPECE", isCredit: false });
  const mobile = await app.invoke("validate_sale", {
    lines: [{ productId: product.id, quantity: 2 }],
    paymentMethod: "MOBILE_MONEY",
    paymentRef: "REF-77",
    isCredit: false,
  });
  const history = page.getByRole("region", { name: "Historique des ventes" });
  await page.getByRole("checkbox", { name: `Cocher la vente ${cash.saleId}` }).check();
  await page.getByRole("checkbox", { name: `Cocher la vente ${mobile.saleId}` }).check();
  await history.getByRole("button", { name: "Supprimer cochés (2)" }).waitFor();

  await history.getByRole("searchbox", { name: "Recherche ventes" }).fill("ref-77");
  await page.getByRole("checkbox", { name: `Cocher la vente ${cash.saleId}` }).waitFor({ state: "detached" });
  const remove = history.getByRole("button", { name: "Supprimer cochés (1)" });
  await remove.waitFor();
  await screenshot(page, "sales", "ticked-hidden");
  boxes.answer(true);
  await remove.click();
  assert.deepEqual(await boxes.take(1, "the deletion question"), [
    {
      type: "confirm",
      text: "Supprimer 1 vente(s) de l'historique ? Les produits vendus seront remis en stock et les écritures/dettes liées seront supprimées.",
    },
  ]);
  await page.getByText("Aucune vente trouvée").waitFor();
  assert.deepEqual(
    (await records("sales")).map((sale) => sale.id),
    [1, cash.saleId],
  );
  // The hidden sale is still ticked, and counted again once the search shows it.
  await history.getByRole("searchbox", { name: "Recherche ventes" }).fill("");
  await history.getByRole("button", { name: "Supprimer cochés (1)" }).waitFor();
  assert.equal(await page.getByRole("checkbox", { name: `Cocher la vente ${cash.saleId}` }).isChecked(), true);

  // A registered customer is chosen by typing part of the name; the walk-in fields go away.
  await productButton("Câble USB-C").click();
  const customer = panel().getByRole("combobox", { name: "Identité Client" });
  await customer.fill("hery");
  await panel().getByRole("option", { name: "Hery Rabe" }).waitFor();
  await screenshot(page, "sales", "customer-choice");
  await panel().getByRole("option", { name: "Hery Rabe" }).click();
  assert.equal(await customer.inputValue(), "Hery Rabe");
  await panel().getByLabel("Nom du client").waitFor({ state: "detached" });
  await customer.click();
  await panel().getByRole("option", { name: "Client de passage" }).click();
  await panel().getByLabel("Nom du client").waitFor();
  assert.deepEqual(page.scriptErrors, []);
});
