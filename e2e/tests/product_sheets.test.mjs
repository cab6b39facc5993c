// The product sheets screen in a real browser against `koralis --serve`: a sheet filled from a
// stock product, its template changed with the category, a picture compressed in the page, the
// list with its search, the PDF sheet and the advertising picture, an edit and a deletion.
import { after, before, step, test, until } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { downloaded } from "../lib/downloads.mjs";
import { recordBoxes } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";

let app;
let page;
let boxes = [];

before(async () => {
  app = await startApp();
  await app.invoke("enter_product", {
    entryDay: "2025-12-14",
    name: "ThinkPad T14",
    quantity: "2",
    category: "Ordinateurs",
    brand: "Lenovo",
    warrantyMonths: "12",
    buyPrice: "2400000",
    sellPrice: "2900000",
    unit: "PIECE",
  });
  page = await app.open({ width: 1400, height: 1000 });
  recordBoxes(page, (box) => boxes.push(box));
  await openScreen(page, "Fiches Produits", "FICHES PRODUITS KORALIS");
});

after(async () => {
  await app?.close();
});

const form = () => page.getByRole("form", { name: "Fiche produit" });
const rowLabels = () => form().getByPlaceholder("Nom", { exact: true }).evaluateAll((fields) => fields.map((field) => field.value));
const sheetNames = () => page.getByTestId("sheet-name").allInnerTexts();

// A 1600 × 1200 photo-like PNG, drawn by the page itself.
async function photoPng() {
  const base64 = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 1600;
    canvas.height = 1200;
    const context = canvas.getContext("2d");
    const gradient = context.createLinearGradient(0, 0, 1600, 1200);
    gradient.addColorStop(0, "#203a5c");
    gradient.addColorStop(1, "#d9a47a");
    context.fillStyle = gradient;
    context.fillRect(0, 0, 1600, 1200);
    context.fillStyle = "#f4f4f4";
    context.fillRect(500, 350, 600, 420);
    return canvas.toDataURL("image/png").split(",")[1];
  });
  return { name: "thinkpad.png", mimeType: "image/png", buffer: Buffer.from(base64, "base64") };
}

test("a sheet made from a stock product, with a picture, saved and found", async () => {
  await page.getByText("Aucune fiche produit enregistrée.").waitFor();
  await page.getByRole("button", { name: "Nouvelle fiche" }).click();
  // An empty form offers the general template; another category replaces it.
  await until("the general template", async () => (await rowLabels()).includes("Réseau / SIM"));
  await form().getByPlaceholder("Détail").first().fill("6,1 pouces");
  await form().getByLabel("Catégorie").selectOption("Tablettes");
  await until("the tablet template", async () => (await rowLabels()).includes("Appareil photo"));
  assert.equal(await form().getByPlaceholder("Détail").first().inputValue(), "");

  await form().getByRole("combobox", { name: "Importer depuis le stock" }).fill("thinkpad");
  await form().getByRole("option", { name: "ThinkPad T14 — Ordinateurs" }).click();
  await until("the product is copied", async () => (await form().getByPlaceholder("Nom du produit").inputValue()) === "ThinkPad T14");
  assert.equal(await form().getByPlaceholder("Prix à afficher, ex : 2 900 000 Ar").inputValue(), "2.900.000 Ar");
  assert.equal(await form().getByLabel("Catégorie").inputValue(), "Ordinateurs");
  const labels = await rowLabels();
  assert.equal(labels[0], "Processeur");
  assert.equal(await form().getByPlaceholder("Détail").nth(labels.indexOf("Garantie")).inputValue(), "12 mois");

  await form().getByPlaceholder("Détail").first().fill("Intel Core i7");
  await form().getByPlaceholder("Usage conseillé : gaming, bureau, photo...").fill("gaming");
  await form().getByPlaceholder("Phrase publicitaire / état du produit / conditions de vente...").fill("Comme neuf, livré avec sa sacoche.");
  await form().getByLabel("Image produit").setInputFiles(await photoPng());
  const size = await until("the picture is compressed", async () => {
    const shown = page.getByTestId("picture-size");
    return (await shown.count()) ? shown.innerText() : undefined;
  });
  assert.match(size, /^Taille stockée : \d+ Ko$/);
  assert.ok(Number(size.match(/\d+/)[0]) <= 100, size);
  await form().getByRole("img", { name: "Image produit" }).waitFor();
  await screenshot(page, "sheets", "form");

  await form().getByRole("button", { name: "Enregistrer la fiche" }).click();
  await form().waitFor({ state: "detached" });
  await until("the sheet is listed", async () => (await sheetNames()).join() === "ThinkPad T14");
  assert.equal(await page.getByTestId("sheet-count").innerText(), "1 fiche(s)");
  await page.getByRole("img", { name: "Image de ThinkPad T14" }).waitFor();
  await page.getByRole("row").filter({ hasText: "Processeur: Intel Core i7 • Mémoire RAM: " }).waitFor();
  assert.deepEqual(boxes, []);
  await screenshot(page, "sheets", "list");

  // The advised use is not searched; a row's label and value are.
  const search = page.getByRole("searchbox", { name: "Rechercher une fiche" });
  await search.fill("gaming");
  await page.getByText("Aucune fiche produit enregistrée.").waitFor();
  await search.fill("garantie 12 mois");
  await until("found by its warranty row", async () => (await sheetNames()).join() === "ThinkPad T14");
});

test("a file that is no picture is refused and the form keeps its picture", async () => {
  boxes = [];
  await page.getByRole("button", { name: "Nouvelle fiche" }).click();
  await form().getByLabel("Image produit").setInputFiles({ name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("pas une image") });
  await until("the refusal is shown", async () => boxes.length === 1);
  assert.deepEqual(boxes, [["alert", "Image non importée : Error: Image illisible."]]);
  assert.equal(await form().getByRole("img", { name: "Image produit" }).count(), 0);
  await form().getByRole("button", { name: "Annuler" }).click();
  await form().waitFor({ state: "detached" });
});

test("the sheet's PDF and advertising picture, an edit and a deletion", async () => {
  boxes = [];
  const row = page.getByRole("row").filter({ hasText: "ThinkPad T14" });
  const sheet = await downloaded(page, () => row.getByRole("button", { name: "PDF" }).click(), "sheets");
  assert.equal(sheet.name, "thinkpad-t14-fiche-produit.pdf");
  assert.match(sheet.text, /ThinkPad T14/);
  assert.match(sheet.text, /Intel Core i7/);
  const picture = await downloaded(page, () => row.getByRole("button", { name: "JPG" }).click(), "sheets");
  assert.equal(picture.name, "thinkpad-t14-publicite.jpg");

  await row.getByRole("button", { name: "Modifier ThinkPad T14" }).click();
  await form().getByRole("button", { name: "Mettre à jour" }).waitFor();
  assert.equal(await form().getByPlaceholder("Nom du produit").inputValue(), "ThinkPad T14");
  await form().getByRole("img", { name: "Image produit" }).waitFor();
  await form().getByPlaceholder("Nom du produit").fill("ThinkPad T14 Gen 4");
  await form().getByRole("button", { name: "Mettre à jour" }).click();
  await form().waitFor({ state: "detached" });
  await page.getByRole("searchbox", { name: "Rechercher une fiche" }).fill("");
  await until("the edit is listed", async () => (await sheetNames()).join() === "ThinkPad T14 Gen 4");

  await page.getByRole("button", { name: "Supprimer ThinkPad T14 Gen 4" }).click();
  await page.getByText("Aucune fiche produit enregistrée.").waitFor();
  assert.deepEqual(boxes, [["confirm", "Supprimer cette fiche produit ?"]]);
  assert.deepEqual(page.scriptErrors, []);
});
