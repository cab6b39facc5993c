// Lists that grow, in a real browser against `koralis --serve`: the page draws only the rows in
// view, asks the core for the others as it scrolls, narrows them by search, and follows writes
// made elsewhere without being told.
import { after, before, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { openScreen } from "../lib/menu.mjs";

const PRODUCTS = 300;
const CONTACTS = 90;
const WAIT = { timeout: 10_000 };

let app;
let page;

before(async () => {
  app = await startApp();
  for (let i = 0; i < PRODUCTS; i++) {
    await app.invoke("enter_product", {
      entryDay: "2025-05-23",
      name: `Produit ${i}`,
      quantity: "2",
      buyPrice: "1000",
      sellPrice: "1500",
      unit: "PIECE",
    });
  }
  for (let i = 0; i < CONTACTS; i++) await app.invoke("add_contact", { name: `Client ${i}`, type: "CLIENT" });
  page = await app.open();
});

after(async () => {
  await app?.close();
});

async function goTo(label, heading) {
  await openScreen(page, label, heading, WAIT);
}

// Scrolls the shell's main area to its end, as a user dragging the scroll bar down.
async function scrollToEnd() {
  await page.evaluate(() => {
    const main = document.querySelector("main");
    main.scrollTop = main.scrollHeight;
  });
}

const productNames = () => page.getByRole("region", { name: "Produits", exact: true }).getByTestId("product-name");
const productNamed = (name) => productNames().getByText(name, { exact: true });

test("the product list draws the rows in view and reaches the last one by scrolling", async () => {
  await goTo("Stock Koralis", "GESTION DU STOCK KORALIS");
  await page.getByTestId("product-count").filter({ hasText: `${PRODUCTS} RÉFÉRENCES` }).waitFor(WAIT);
  await productNames().first().waitFor(WAIT);
  const drawn = await productNames().count();
  assert.ok(drawn > 5 && drawn < 80, `${drawn} rows drawn for ${PRODUCTS} products`);
  // The totals are over every product, not over the rows drawn.
  assert.equal(await page.getByTestId("total-margin").innerText(), `+${(PRODUCTS * 1000).toLocaleString("de-DE")} Ar`);

  // Scrolling to the end may take a few windows: the last product arrives, the first goes.
  for (let i = 0; i < 20 && !(await productNamed(`Produit ${PRODUCTS - 1}`).count()); i++) {
    await scrollToEnd();
    await page.waitForTimeout(150);
  }
  await productNamed(`Produit ${PRODUCTS - 1}`).waitFor(WAIT);
  await productNamed("Produit 0").waitFor({ state: "detached", ...WAIT });
  await screenshot(page, "lists", "products-scrolled");
});

test("a search narrows the list to its matches, and a write elsewhere shows at once", async () => {
  await page.getByRole("searchbox", { name: "Recherche produits" }).fill("produit 29");
  await page.getByTestId("product-count").filter({ hasText: "11 RÉFÉRENCES" }).waitFor(WAIT);
  await productNamed("Produit 299").waitFor(WAIT);

  await app.invoke("enter_product", {
    entryDay: "2025-06-01",
    name: "Produit 2900",
    quantity: "1",
    buyPrice: "1000",
    sellPrice: "1500",
    unit: "PIECE",
  });
  await page.getByTestId("product-count").filter({ hasText: "12 RÉFÉRENCES" }).waitFor(WAIT);
  await productNamed("Produit 2900").waitFor(WAIT);
  // The new entry reached the history too.
  await page.getByTestId("entry-count").filter({ hasText: `${PRODUCTS + 1} ENTRÉES` }).waitFor(WAIT);
});

test("the contact cards draw the rows in view and reach the last one by scrolling", async () => {
  await goTo("Fournisseurs & Clients", "Fournisseurs & Clients");
  const cards = page.getByRole("article");
  await cards.first().waitFor(WAIT);
  const drawn = await cards.count();
  assert.ok(drawn > 2 && drawn < CONTACTS, `${drawn} cards drawn for ${CONTACTS} contacts`);
  for (let i = 0; i < 20 && !(await page.getByRole("heading", { name: `Client ${CONTACTS - 1}`, exact: true }).count()); i++) {
    await scrollToEnd();
    await page.waitForTimeout(150);
  }
  await page.getByRole("heading", { name: `Client ${CONTACTS - 1}`, exact: true }).waitFor(WAIT);

  await page.getByLabel("Rechercher par nom...").fill("client 8");
  await page.getByRole("heading", { name: "Client 89", exact: true }).waitFor(WAIT);
  await page.waitForFunction(() => document.querySelectorAll("article").length === 11, null, WAIT);
  await screenshot(page, "lists", "contacts-searched");
});
