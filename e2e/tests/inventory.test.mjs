// The inventory screen in a real browser against `koralis --serve`: the automatic inventory of
// what was entered, found by part of an IMEI with its own totals and report, and the manual
// counts with the product choice, the "Écart" colours and a deletion.
import { after, before, step, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { downloaded } from "../lib/downloads.mjs";
import { recordBoxes } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";
import { frenchDay } from "../lib/days.mjs";

let app;
let page;
let boxes = [];

async function enter(name, { category = "Téléphones portables", quantity, buy, sell, serialNumber }) {
  await app.invoke("enter_product", {
    entryDay: "2025-12-14",
    name,
    quantity: String(quantity),
    category,
    buyPrice: String(buy),
    sellPrice: String(sell),
    unit: "PIECE",
    ...(serialNumber ? { serialNumber } : {}),
  });
}

before(async () => {
  app = await startApp();
  await enter("Galaxy A15", { quantity: 3, buy: 500000, sell: 650000, serialNumber: "356789104455667" });
  await enter("iPhone 15", { quantity: 2, buy: 3900000, sell: 4800000, serialNumber: "351234567890123" });
  await enter("Coque silicone", { category: "Accessoires pour téléphone", quantity: 10, buy: 5000, sell: 15000 });
  page = await app.open({ width: 1400, height: 900 });
  recordBoxes(page, (box) => boxes.push(box));
  await openScreen(page, "Inventaire", "INVENTAIRE KORALIS");
});

after(async () => {
  await app?.close();
});

const names = () => page.getByTestId("inventory-name").allInnerTexts();
const figure = (id) => page.getByTestId(id).innerText();

test("the automatic inventory, searched by part of an IMEI, with its report", async () => {
  // By category, then name, in French order.
  await until("the three products are listed", async () => (await names()).length === 3);
  assert.deepEqual(await names(), ["Coque silicone", "Galaxy A15", "iPhone 15"]);
  // The totals follow the rows as their own answer.
  await until("the totals of every product are shown", async () => (await figure("inventory-quantity")) === "15");
  assert.equal(await figure("inventory-buy-value"), "9.350.000 Ar");
  assert.equal(await figure("inventory-sell-value"), "11.700.000 Ar");
  await screenshot(page, "inventory", "automatic");

  await page.getByRole("searchbox", { name: "Rechercher dans l'inventaire" }).fill("104455");
  await until("only the Galaxy is found", async () => (await names()).join() === "Galaxy A15");
  await until("the totals are the Galaxy's", async () => (await figure("inventory-quantity")) === "3");
  assert.equal(await figure("inventory-buy-value"), "1.500.000 Ar");

  const report = await downloaded(page, () => page.getByRole("button", { name: "PDF automatique" }).click(), "inventory");
  assert.equal(report.name, "inventaire-automatique-koralis.pdf");
  assert.match(report.text, /INVENTAIRE AUTOMATIQUE KORALIS/);
  assert.match(report.text, /Galaxy A15/);
  assert.doesNotMatch(report.text, /iPhone 15/);
  assert.match(report.text, /Total quantité : 3/);
  await page.getByRole("searchbox", { name: "Rechercher dans l'inventaire" }).fill("");
});

test("manual counts: a product copied, the differences coloured, a line deleted", async () => {
  boxes = [];
  await page.getByRole("button", { name: "Inventaire manuel" }).click();
  const form = page.getByRole("form", { name: "Saisie inventaire manuel" });
  const log = page.getByRole("region", { name: "Journal de l'inventaire manuel" });
  await log.getByText("Aucune ligne d'inventaire manuel.").waitFor();

  // Choosing a product copies its name, category and stock.
  await form.getByRole("combobox", { name: "Produit existant" }).fill("iphone");
  await form.getByRole("option", { name: "iPhone 15 — stock app : 2" }).click();
  assert.equal(await form.getByLabel("Nom du produit").inputValue(), "iPhone 15");
  assert.equal(await form.getByLabel("Stock théorique").inputValue(), "2");
  await form.getByLabel("Date").fill(frenchDay("2025-12-20"));
  await form.getByLabel("Stock physique").fill("1");
  await form.getByLabel("Commentaire / observation").fill("  Un en réparation ");
  await form.getByRole("button", { name: "Enregistrer l'inventaire" }).click();
  // The form is ready for the next product; the date stays.
  await until("the form is emptied", async () => (await form.getByLabel("Nom du produit").inputValue()) === "");
  assert.equal(await form.getByLabel("Catégorie").inputValue(), "Téléphones portables");
  assert.equal(await form.getByLabel("Stock théorique").inputValue(), "0");
  assert.equal(await form.getByLabel("Date").inputValue(), frenchDay("2025-12-20"));

  for (const [name, theoretical, physical] of [["Chargeur 20 W", "10", "12"], ["Câble USB-C", "4", "4"]]) {
    await form.getByLabel("Nom du produit").fill(name);
    await form.getByLabel("Stock théorique").fill(theoretical);
    await form.getByLabel("Stock physique").fill(physical);
    await form.getByRole("button", { name: "Enregistrer l'inventaire" }).click();
    await until(`${name} is saved`, async () => (await form.getByLabel("Stock physique").inputValue()) === "");
  }

  const differences = () => log.getByTestId("count-difference");
  await until("three lines are logged", async () => (await differences().count()) === 3);
  // Red for a shortage, blue for a surplus, green when even: three different colours.
  const shown = await differences().evaluateAll((cells) => cells.map((cell) => [cell.innerText, getComputedStyle(cell).color]));
  const byText = Object.fromEntries(shown);
  assert.deepEqual(Object.keys(byText).sort(), ["+2", "-1", "0"]);
  assert.equal(new Set(Object.values(byText)).size, 3, JSON.stringify(byText));
  const classes = await differences().evaluateAll((cells) => Object.fromEntries(cells.map((cell) => [cell.innerText, cell.className])));
  assert.match(classes["-1"], /text-red-/);
  assert.match(classes["+2"], /text-blue-/);
  assert.match(classes["0"], /text-green-/);
  await log.getByText("Un en réparation", { exact: true }).waitFor();
  // Counting changes no stock.
  const stock = await app.invoke("stock_products", { search: "iphone 15" });
  assert.equal(stock.rows[0].currentStock, 2);
  assert.deepEqual(boxes, []);
  await screenshot(page, "inventory", "manual");

  const report = await downloaded(page, () => page.getByRole("button", { name: "PDF manuel" }).click(), "inventory");
  assert.equal(report.name, "inventaire-manuel-koralis.pdf");
  assert.match(report.text, /INVENTAIRE MANUEL KORALIS/);
  assert.match(report.text, /Chargeur 20 W/);

  await log.getByRole("row").filter({ hasText: "Chargeur 20 W" }).getByRole("button", { name: "Suppr." }).click();
  await until("the line is deleted", async () => (await differences().count()) === 2);
  assert.deepEqual(boxes, [["confirm", "Supprimer cette ligne d’inventaire manuel ?"]]);
  assert.deepEqual(page.scriptErrors, []);
});
