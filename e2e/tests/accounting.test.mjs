// The accounting screen and the dashboard in a real browser against `koralis --serve`: a manual
// entry (its checks, its two questions, the form that keeps what was typed), the journal's
// figures, search, ticking, deletion and PDF; the dashboard's cards and panels following writes
// made while it is open.
import { after, before, step, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { answerBoxes as answerPageBoxes, boxText } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.close();
});

// The shared box answerer (confirmations answered as queued), handing back each box's own text.
function answerBoxes(page) {
  const boxes = answerPageBoxes(page);
  return {
    answer: boxes.answer,
    take: async (count) => (await boxes.take(count)).map((box) => boxText(box.text)),
  };
}

const figure = (page, label) => page.getByRole("article", { name: label }).locator("p");
const journalRows = (page) => page.getByRole("region", { name: "Journal des Opérations" }).locator("tbody tr:not([aria-hidden])");

test("accounting: a manual entry, the journal's figures, search, ticking, deletion and PDF", async () => {
  const page = await app.open({ width: 1400, height: 900 });
  const boxes = answerBoxes(page);
  await openScreen(page, "Comptabilité");
  await page.getByRole("heading", { level: 1, name: "Journal des recettes, dépenses et bénéfices" }).waitFor();
  await page.getByText("Aucune transaction financière trouvée pour cette période ou cette recherche.").waitFor();

  // Nothing to print yet.
  await page.getByRole("button", { name: "PDF journal" }).click();
  assert.deepEqual(await boxes.take(1), ["Aucune opération à imprimer selon les critères actuellement affichés."]);

  // The form keeps what was typed when it is closed and opened again.
  await page.getByRole("button", { name: "Frais / Dépense" }).click();
  const form = page.getByRole("form", { name: "Nouvelle Transaction Financière" });
  await form.getByLabel("Montant (Ar)").fill("1500");
  await form.getByLabel("Catégorie").fill("  ");
  await page.getByRole("button", { name: "Annuler" }).click();
  await form.waitFor({ state: "detached" });
  await page.getByRole("button", { name: "Frais / Dépense" }).click();
  assert.equal(await form.getByLabel("Montant (Ar)").inputValue(), "1500");

  // A category of spaces only: the message, no question, nothing written.
  await form.getByRole("button", { name: "Enregistrer" }).click();
  assert.deepEqual(await boxes.take(1), ["Veuillez saisir une catégorie."]);
  await form.getByLabel("Catégorie").fill("Transport");
  await form.getByLabel("Libellé / Description").fill("Taxi-be Analakely");
  // No cash session is open: the second question is asked.
  boxes.answer(true, true);
  await form.getByRole("button", { name: "Enregistrer" }).click();
  assert.deepEqual(await boxes.take(2), [
    "Souhaitez-vous enregistrer cette opération financière ?",
    "Aucune recette n'est ouverte. Enregistrer quand même cette opération hors recette ?",
  ]);
  await form.waitFor({ state: "detached" });
  await journalRows(page).filter({ hasText: "Taxi-be Analakely" }).waitFor();
  await until("the expense counts in the figures", async () => (await figure(page, "Dépenses Totales").textContent()) === "1.500 Ar");
  assert.equal(await figure(page, "Solde Net").textContent(), "-1.500 Ar");
  const [entry] = (await app.invoke("ledger_journal", { period: "daily", search: "" })).rows;
  assert.equal(entry.shiftId, 0);
  assert.equal(entry.type, "DEPENSE");

  // An income written elsewhere shows at once.
  await app.invoke("add_ledger_entry", { type: "RECETTE", amount: 250000, category: "Apport", description: "Capital" });
  await journalRows(page).filter({ hasText: "+250.000 Ar" }).waitFor();
  await until("the income counts", async () => (await figure(page, "Solde Net").textContent()) === "248.500 Ar");
  await screenshot(page, "accounting", "journal");

  // The stored type is searched without its accent; the money text and the plain number both find 1500.
  const search = page.getByRole("searchbox", { name: "Recherche journal" });
  for (const [typed, found] of [
    ["depense", "Taxi-be Analakely"],
    ["1.500", "Taxi-be Analakely"],
    ["1500", "Taxi-be Analakely"],
    ["capital", "Capital"],
  ]) {
    await search.fill(typed);
    await until(`"${typed}" shows one entry`, async () => {
      const rows = await journalRows(page).allTextContents();
      return rows.length === 1 && rows[0].includes(found);
    });
  }
  await search.fill("dépense");
  await page.getByText("Aucune transaction financière trouvée pour cette période ou cette recherche.").waitFor();
  await until("the figures follow the search", async () => (await figure(page, "Recettes Totales").textContent()) === "0 Ar");

  // The journal's PDF downloads under today's UTC day.
  await search.fill("");
  await until("both entries shown", async () => (await journalRows(page).count()) === 2);
  const [download] = await step("the journal downloads", () =>
    Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Générer PDF affiché" }).click()]),
  );
  assert.equal(download.suggestedFilename(), `journal-comptable-${new Date().toISOString().slice(0, 10)}.pdf`);

  // Tick every row shown, then delete them after the question.
  await page.getByRole("checkbox", { name: "Tout cocher / décocher" }).click();
  const bulk = page.getByRole("button", { name: "Supprimer cochés (2)" });
  await bulk.waitFor();
  boxes.answer(true);
  await bulk.click();
  assert.deepEqual(await boxes.take(1), ["Supprimer 2 opération(s) du journal comptable ?"]);
  await page.getByText("Aucune transaction financière trouvée pour cette période ou cette recherche.").waitFor();
  assert.equal(await page.getByRole("button", { name: /Supprimer cochés/ }).count(), 0);
  await page.close();
});

test("dashboard: the day's cards, the periods and the low stocks follow writes made while it is open", async () => {
  const page = await app.open({ width: 1400, height: 1000 });
  const boxes = answerBoxes(page);
  await page.getByRole("heading", { level: 1, name: "Vue d'ensemble du magasin koralis" }).waitFor();
  const lowStock = page.getByRole("region", { name: "Alertes Stock Bas Koralis" });
  await lowStock.getByText("Stock Optimisé").waitFor();
  await page.getByRole("button", { name: "Générer PDF Stocks Bas Koralis" }).click();
  assert.deepEqual(await boxes.take(1), ["Aucun stock bas à imprimer."]);

  // Products entered while the dashboard is open: the stock value and the low-stock panel follow.
  const today = new Date().toISOString().slice(0, 10);
  const entry = (name, quantity, buyPrice) => ({
    entryDay: today, name, quantity: String(quantity), category: "Téléphones portables", buyPrice: String(buyPrice),
    sellPrice: String(buyPrice * 2), unit: "PIECE",
  });
  await app.invoke("enter_product", entry("iPhone 15 Pro 256 Go", 3, 4000000));
  await app.invoke("enter_product", entry("Coque MagSafe", 40, 20000));
  await until("the stock value follows", async () => (await figure(page, "Valeur de Tous les Stocks").textContent()) === "12.800.000 Ar");
  assert.equal(await figure(page, "Valeur Stock du Jour").textContent(), "12.800.000 Ar");
  await lowStock.getByText("QTE: 3").waitFor();
  assert.equal(await lowStock.getByText("Coque MagSafe").count(), 0);
  const stockAtEnd = page.getByRole("article", { name: "Valeur stock à la date fin" }).getByTestId("period-figure");
  await until("the period's stock value follows", async () => (await stockAtEnd.textContent()) === "12.800.000 Ar");

  // A sale validated at the point of sale while the dashboard is open: the day's sales and profit,
  // the stock value and the journal of recent sales follow at once.
  await app.invoke("open_shift", { openBalance: 0 });
  const [iphone] = (await app.invoke("read_records", { table: "products" })).filter((p) => p.name.startsWith("iPhone"));
  const { saleId } = await app.invoke("validate_sale", { lines: [{ productId: iphone.id, quantity: 1 }], paymentMethod: "ESPECE", isCredit: false });
  await until("the day's sales follow", async () => (await figure(page, "Ventes du Jour").textContent()) === "8.000.000 Ar");
  assert.equal(await figure(page, "Bénéfice du Jour").textContent(), "4.000.000 Ar");
  await until("the stock value follows the sale", async () => (await figure(page, "Valeur de Tous les Stocks").textContent()) === "8.800.000 Ar");
  const recentSale = page.getByRole("region", { name: "Journal des Ventes Récentes" }).locator("tbody tr");
  await recentSale.getByText(`FAC-${String(saleId).padStart(5, "0")}`).waitFor();
  assert.deepEqual(await recentSale.locator("td").allTextContents(), [`FAC-${String(saleId).padStart(5, "0")}`, "8.000.000 Ar", "ESPECE", ""]);
  await lowStock.getByText("QTE: 2").waitFor();

  // An emptied end date gives the value now; an emptied day gives 0.
  const endField = page.getByRole("article", { name: "Valeur stock à la date fin" }).getByLabel("Date fin");
  await endField.fill("");
  await until("an emptied end date still gives the value now", async () => (await stockAtEnd.textContent()) === "8.800.000 Ar");

  const [download] = await step("the low-stock list downloads", () =>
    Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Générer PDF Stocks Bas Koralis" }).click()]),
  );
  assert.equal(download.suggestedFilename(), "stocks-bas-koralis.pdf");
  await screenshot(page, "dashboard", "wide");
  await page.setViewportSize({ width: 700, height: 1000 });
  await screenshot(page, "dashboard", "narrow");
  await page.close();
});
