// The texts the user sees, read as the page draws them in a browser that speaks English on a
// machine in the C locale: every date and time field written the French way, capitals only where
// the screens have them, the personnel toggle's colour and the overdue banner on a narrow window.
import { after, before, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { answerBoxes } from "../lib/boxes.mjs";
import { frenchDay } from "../lib/days.mjs";
import { openScreen } from "../lib/menu.mjs";

let app;
before(async () => {
  app = await startApp({ language: "en-US" });
  await app.invoke("enter_product", {
    entryDay: "2026-05-23",
    name: "iPhone 15",
    category: "Téléphones portables",
    quantity: "4",
    buyPrice: "1500000",
    sellPrice: "1850000",
    unit: "PIECE",
  });
});
after(async () => {
  await app?.close();
});

// The web view's own date and time fields, which follow the browser's language.
const BROWSER_FIELDS = "input[type=date], input[type=time], input[type=datetime-local]";

const todayUtc = () => new Date().toISOString().slice(0, 10);

// What the page draws, CSS capitals included (innerText follows text-transform).
const drawn = (locator) => locator.innerText();

// A field of the page's own, holding `text`: the web view's date and time fields would hold
// YYYY-MM-DD or HH:MM whatever they show.
async function expectFrenchField(field, text, name) {
  assert.equal(await field.getAttribute("type"), "text", `${name} is the page's own field`);
  assert.equal(await field.inputValue(), text, name);
}

// Catches: a date or time field left to the browser, which writes 12/16/2026 or 08:00 PM on an
// English system; a typed French day not stored as that day; an unreadable or missing day let
// through with the browser's English message.
test("every date and time field is written the French way in an English browser", async () => {
  const page = await app.open({ width: 1280, height: 900 });
  assert.equal(await page.evaluate(() => navigator.language), "en-US");
  const today = frenchDay(todayUtc());

  await expectFrenchField(page.getByLabel("Date à consulter"), today, "the day consulted");
  const starts = page.getByLabel("Date début", { exact: true });
  assert.equal(await starts.count(), 4);
  for (const field of await starts.all()) await expectFrenchField(field, today, "a period's start");
  for (const field of await page.getByLabel("Date fin", { exact: true }).all()) await expectFrenchField(field, today, "a period's end");
  assert.equal(await page.locator(BROWSER_FIELDS).count(), 0, "the dashboard");
  await screenshot(page, "texts", "dashboard-english-browser");

  await openScreen(page, "Stock Koralis");
  await page.getByRole("button", { name: "Nouveau matériel" }).click();
  const form = page.getByRole("form", { name: "Nouveau matériel / Approvisionnement existant" });
  const entryDay = form.getByLabel("Date d'Entrée");
  await expectFrenchField(entryDay, today, "the entry day");
  // Typed as the shop writes it: the separators come by themselves.
  await entryDay.fill("");
  await entryDay.pressSequentially("0103");
  assert.equal(await entryDay.inputValue(), "01/03/");
  assert.equal(await entryDay.evaluate((field) => field.validationMessage), "Date invalide : saisissez le jour, le mois et l'année (JJ/MM/AAAA).");
  await entryDay.fill("");
  assert.equal(await entryDay.evaluate((field) => field.validationMessage), "Veuillez saisir la date (JJ/MM/AAAA).");
  await entryDay.pressSequentially("01032026");
  assert.equal(await entryDay.inputValue(), "01/03/2026");
  assert.equal(await entryDay.evaluate((field) => field.validationMessage), "");
  await form.getByLabel("Nom du matériel koralis").fill("Galaxy A15");
  await form.getByLabel("Quantité initiale (> 0)").fill("2");
  await form.getByLabel("P.U Achat (Ar)").fill("500000");
  await form.getByLabel("P.U Vente (Ar)").fill("650000");
  await screenshot(page, "texts", "entry-form-english-browser");
  const boxes = answerBoxes(page);
  boxes.answer(true);
  await form.getByRole("button", { name: "Valider / Ajouter au stock" }).click();
  await form.waitFor({ state: "detached" });
  await boxes.take(1, "the entry's question");
  const galaxy = (await app.invoke("read_records", { table: "products" })).find((p) => p.name === "Galaxy A15");
  assert.equal(galaxy.entryDate, "2026-03-01T00:00:00.000Z");

  await page.getByRole("row").filter({ hasText: "Galaxy A15" }).getByRole("button", { name: "MODIF" }).click();
  const dialog = page.getByRole("dialog");
  await expectFrenchField(dialog.getByLabel("Date nouvelle entrée"), today, "the edit dialog's day");
  await dialog.getByRole("button", { name: "Fermer" }).click();

  await openScreen(page, "Dettes");
  await page.getByRole("button", { name: "Nouvelle Dette" }).click();
  const debtForm = page.getByRole("form", { name: "Formulaire de dette" });
  await expectFrenchField(debtForm.getByLabel("Échéance (Date)"), "", "the deadline's day");
  const time = debtForm.getByLabel("Heure Limite");
  await expectFrenchField(time, "08:00", "the deadline's time");
  await time.fill("");
  await time.pressSequentially("1730");
  assert.equal(await time.inputValue(), "17:30");
  await screenshot(page, "texts", "debt-form-english-browser");

  for (const screen of ["Stock Koralis", "Dettes", "Inventaire", "Vente Koralis"]) {
    await openScreen(page, screen);
    await page.locator("[data-screen]").first().waitFor();
    assert.equal(await page.locator(BROWSER_FIELDS).count(), 0, screen);
  }
  assert.deepEqual(page.scriptErrors, []);
  await page.close();
});

// Catches: a CSS capital turning the texts the screens give in mixed case ("Modification", the
// product's stored name iPhone 15, the entry form's title, the history's heading, a field's
// label, "Caractéristiques", "Image produit") into capitals, or the entry form's labels, which are
// capitals, losing them.
test("capitals only where the screens have them", async () => {
  const page = await app.open({ width: 1280, height: 900 });
  await openScreen(page, "Stock Koralis");
  await page.getByRole("button", { name: "Nouveau matériel" }).click();
  const form = page.getByRole("form", { name: "Nouveau matériel / Approvisionnement existant" });
  assert.equal(await drawn(form.getByRole("heading")), "Nouveau matériel / Approvisionnement existant");
  assert.equal(await drawn(form.getByText("Date d'Entrée", { exact: true })), "DATE D'ENTRÉE");
  assert.equal(await drawn(form.getByText("Nom du matériel koralis", { exact: true })), "NOM DU MATÉRIEL KORALIS");
  assert.equal(await drawn(page.getByRole("heading", { name: "Historique des entrées produits" })), "Historique des entrées produits");
  await form.getByRole("button", { name: "Annuler" }).click();

  await page.getByRole("row").filter({ hasText: "iPhone 15" }).getByRole("button", { name: "MODIF" }).click();
  const dialog = page.getByRole("dialog");
  assert.match(await drawn(dialog.getByRole("heading")), /^Modification\s+iPhone 15$/);
  assert.equal(await drawn(dialog.getByText("Date nouvelle entrée", { exact: true })), "Date nouvelle entrée");
  await screenshot(page, "texts", "edit-dialog");
  await dialog.getByRole("button", { name: "Fermer" }).click();

  await openScreen(page, "Fiches Produits");
  await page.getByRole("button", { name: "Nouvelle fiche" }).click();
  const sheet = page.getByRole("form", { name: "Fiche produit" });
  assert.equal(await drawn(sheet.getByText("Caractéristiques", { exact: true })), "Caractéristiques");
  assert.equal(await drawn(sheet.getByText("Image produit", { exact: true })), "Image produit");
  await screenshot(page, "texts", "sheet-form");
  await page.close();
});

// Catches: the personnel form's " Annuler" toggle drawn in the cream of the light buttons
// instead of grey.
test("the personnel toggle reads  Annuler in grey while the form is open", async () => {
  const page = await app.open();
  await openScreen(page, "Personnel");
  await page.getByRole("button", { name: "Ajouter un membre" }).click();
  const toggle = page.getByRole("button", { name: "Annuler" }).first();
  const look = await toggle.evaluate((button) => getComputedStyle(button).backgroundImage);
  assert.match(look, /rgb\(107, 114, 128\)/, look);
  assert.doesNotMatch(look, /rgb\(255, 248, 240\)/, look);
  await screenshot(page, "texts", "personnel-toggle");
  await page.close();
});

// Catches: the overdue banner's notice hidden on a window narrower than 1024 px.
test("the overdue banner keeps its notice on a narrow window", async () => {
  const contact = await app.invoke("add_contact", { name: "Rabe Hery", type: "CLIENT" });
  const yesterday = new Date(Date.now() - 86_400_000).toISOString().slice(0, 10);
  await app.invoke("record_debt", {
    contactId: contact.id,
    type: "CREDIT_CLIENT",
    amount: 50000,
    description: "Vente",
    dueDay: yesterday,
    dueTime: "00:00",
  });
  const page = await app.open({ width: 900, height: 700 });
  const line = page.getByRole("region", { name: "Dettes en retard" }).getByTestId("overdue-line");
  await line.waitFor();
  await line.getByText("Ce message disparaîtra uniquement après règlement total de toutes les dettes de ce client").waitFor({ state: "visible" });
  await screenshot(page, "texts", "banner-narrow");
  await page.close();
});
