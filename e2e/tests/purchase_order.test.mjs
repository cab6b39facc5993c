// The purchase order panel of the stock screen in a real browser against `koralis --serve`: the
// checks, "Remplir par stock bas" from the products the stock search finds, lines edited in
// place, the order kept while the panel is closed and dropped with the screen, and the PDF.
import { after, before, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { downloaded } from "../lib/downloads.mjs";
import { recordBoxes } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";

let app;
let page;
let boxes = [];

async function enter(name, quantity, buy, extra = {}) {
  await app.invoke("enter_product", {
    entryDay: "2025-12-14",
    name,
    quantity: String(quantity),
    category: "Téléphones portables",
    buyPrice: String(buy),
    sellPrice: String(Math.round(buy * 1.3)),
    unit: "PIECE",
    ...extra,
  });
}

async function openStock() {
  await openScreen(page, "Stock Koralis", "GESTION DU STOCK KORALIS");
}

before(async () => {
  app = await startApp();
  await app.invoke("add_contact", { name: "Éts Rabe & Fils", type: "FOURNISSEUR", phone: "034 05 123 45" });
  await app.invoke("add_contact", { name: "Rabe Hery", type: "CLIENT" });
  await enter("Galaxy A15", 3, 500000, { brand: "Samsung", model: "A155" });
  await enter("Redmi 13", 5, 400000);
  await enter("iPhone 15", 12, 3900000, { brand: "Apple" });
  page = await app.open({ width: 1400, height: 1000 });
  recordBoxes(page, (box) => boxes.push(box));
  await openStock();
});

after(async () => {
  await app?.close();
});

const panel = () => page.getByRole("region", { name: "Bon de commande fournisseur" });
const lineNames = () => panel().getByTestId("order-line-name").allInnerTexts();
const lastBox = async (count) => {
  await until(`${count} message(s) shown`, async () => boxes.length === count);
  return boxes[count - 1];
};

test("the panel's checks, the low-stock lines and their edits", async () => {
  await page.getByRole("button", { name: "Établir bon de commande" }).click();
  await panel().getByText("Aucune ligne ajoutée au bon de commande.").waitFor();
  await panel().getByRole("button", { name: "Générer PDF du bon" }).click();
  assert.deepEqual(await lastBox(1), ["alert", "Veuillez choisir un fournisseur dans la liste déroulante."]);
  // Suppliers grow with the shop: the choice searches them by name.
  await panel().getByRole("combobox", { name: "Fournisseur" }).fill("rabe");
  const offered = () => panel().getByRole("listbox", { name: "Fournisseur" }).getByRole("option").allInnerTexts();
  await until("the suppliers named Rabe are offered, not the customer", async () => JSON.stringify(await offered()) === JSON.stringify(["Choisir un fournisseur", "Éts Rabe & Fils"]));
  await panel().getByRole("option", { name: "Éts Rabe & Fils" }).click();
  await panel().getByRole("button", { name: "Générer PDF du bon" }).click();
  assert.deepEqual(await lastBox(2), ["alert", "Veuillez ajouter au moins une ligne dans le bon de commande."]);
  await panel().getByRole("button", { name: "Ajouter la ligne" }).click();
  assert.deepEqual(await lastBox(3), ["alert", "Veuillez choisir un produit à commander."]);

  // Ordered up to a stock of 10: 3 → 7, 5 → 5; the iPhone is not low.
  await panel().getByRole("button", { name: "Remplir par stock bas" }).click();
  await until("two lines are proposed", async () => (await lineNames()).length === 2);
  assert.deepEqual(await lineNames(), ["Galaxy A15", "Redmi 13"]);
  assert.equal(await panel().getByLabel("Qté commandée, Galaxy A15").inputValue(), "7");
  await panel().getByText("Samsung / A155").waitFor();
  await panel().getByText("Référence koralis").waitFor();
  assert.equal(await page.getByTestId("order-total").innerText(), "5.500.000 Ar");

  // A cleared quantity counts 0; the line stays.
  await panel().getByLabel("Qté commandée, Redmi 13").fill("");
  await until("the Redmi line is worth 0", async () => (await page.getByTestId("order-total").innerText()) === "3.500.000 Ar");

  // A product added by hand, its price left empty: its buying price.
  await panel().getByRole("combobox", { name: "Produit à commander" }).fill("iphone");
  await panel().getByRole("option", { name: "iPhone 15 — stock actuel : 12" }).click();
  assert.equal(await panel().getByLabel("P.U achat estimé", { exact: true }).inputValue(), "3900000");
  await panel().getByLabel("P.U achat estimé", { exact: true }).fill("");
  await panel().getByLabel("Qté", { exact: true }).fill("2");
  await panel().getByRole("button", { name: "Ajouter la ligne" }).click();
  await until("three lines", async () => (await lineNames()).length === 3);
  assert.equal(await page.getByTestId("order-total").innerText(), "11.300.000 Ar");
  assert.equal(await panel().getByLabel("Qté", { exact: true }).inputValue(), "1");
  await screenshot(page, "purchase-order", "panel");

  // Closing and opening the panel keeps the order.
  await page.getByRole("button", { name: "Fermer bon de commande" }).click();
  await panel().waitFor({ state: "detached" });
  await page.getByRole("button", { name: "Établir bon de commande" }).click();
  assert.deepEqual(await lineNames(), ["Galaxy A15", "Redmi 13", "iPhone 15"]);
  assert.equal(await panel().getByRole("combobox", { name: "Fournisseur" }).inputValue(), "Éts Rabe & Fils");

  // A search that finds no low stock keeps the lines.
  await page.getByRole("searchbox", { name: "Recherche produits" }).fill("iphone");
  await until("the list shows the iPhone alone", async () => (await page.getByTestId("product-count").innerText()) === "1 RÉFÉRENCES");
  await panel().getByRole("button", { name: "Remplir par stock bas" }).click();
  assert.deepEqual(await lastBox(4), ["alert", "Aucun produit en stock bas dans la recherche actuelle."]);
  assert.equal((await lineNames()).length, 3);
});

test("the order's PDF, and the order dropped with the screen", async () => {
  const order = await downloaded(page, () => panel().getByRole("button", { name: "Générer PDF du bon" }).click(), "purchase-order");
  assert.equal(order.name, "bon-de-commande--ts-rabe-fils.pdf");
  assert.match(order.text, /BON DE COMMANDE KORALIS/);
  assert.match(order.text, /Contact : 034 05 123 45/);
  assert.match(order.text, /Adresse : N\/A/);
  assert.match(order.text, /TOTAL ESTIMÉ : 11\.300\.000 Ar/);

  await openScreen(page, "Inventaire", "INVENTAIRE KORALIS");
  await openStock();
  await page.getByRole("button", { name: "Établir bon de commande" }).click();
  await panel().getByText("Aucune ligne ajoutée au bon de commande.").waitFor();
  assert.deepEqual(page.scriptErrors, []);
});
