// Contacts and cash sessions, walked as the shop owner does in the browser.
import { after, before, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { BOX_TITLE, answerBoxes } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.close();
});

// "red", "green" or "grey", from the computed colour (oklch or rgb) of an element.
async function toneOf(locator) {
  const color = await locator.evaluate((el) => getComputedStyle(el).color);
  let chroma;
  let hue;
  const oklch = /^oklch\(([\d.]+) ([\d.]+) ([\d.]+)/.exec(color);
  if (oklch) {
    chroma = Number(oklch[2]);
    hue = Number(oklch[3]);
  } else {
    const [r, g, b] = color.match(/\d+/g).map(Number);
    const max = Math.max(r, g, b);
    const min = Math.min(r, g, b);
    chroma = (max - min) / 255;
    hue = max === r ? (60 * (g - b)) / (max - min || 1) : max === g ? 120 + (60 * (b - r)) / (max - min) : 240;
    hue = (hue + 360) % 360;
  }
  if (chroma < 0.08) return "grey";
  if (hue < 45 || hue > 330) return "red";
  if (hue > 90 && hue < 190) return "green";
  return color;
}

function cards(page) {
  return page.getByRole("article");
}

function card(page, name) {
  return cards(page).filter({ has: page.getByRole("heading", { name, exact: true }) });
}

test("contacts: create, filter, search, edit and delete", async () => {
  const page = await app.open();
  const boxes = answerBoxes(page);
  await openScreen(page, "Fournisseurs & Clients");
  await page.getByRole("heading", { name: "Fournisseurs & Clients", level: 1 }).waitFor();
  await page.getByText("Aucun contact correspondant.").waitFor();

  async function addContact({ name, type, phone, address }) {
    await page.getByRole("button", { name: "Nouveau Contact" }).click();
    await page.getByRole("heading", { name: "Ajouter un nouveau contact" }).waitFor();
    await page.getByLabel("Nom / Raison Sociale").fill(name);
    await page.getByLabel("Type de Contact").selectOption(type);
    if (phone) await page.getByLabel("Téléphone").fill(phone);
    if (address) await page.getByLabel("Adresse").fill(address);
    boxes.answer(true);
    await page.getByRole("button", { name: "Enregistrer le Contact" }).click();
    await card(page, name).waitFor();
    assert.deepEqual(await boxes.take(1), [
      { type: "confirm", text: `${BOX_TITLE}Souhaitez-vous enregistrer ce nouveau contact ?` },
    ]);
  }

  // An empty name submits nothing and asks nothing.
  await page.getByRole("button", { name: "Nouveau Contact" }).click();
  await page.getByRole("button", { name: "Enregistrer le Contact" }).click();
  await page.waitForTimeout(200);
  assert.equal(boxes.seen.length, 0);
  await page.getByRole("button", { name: "Annuler" }).click();
  assert.equal(await page.getByLabel("Nom / Raison Sociale").count(), 0);

  await addContact({ name: "Rakoto Hélène", type: "CLIENT", phone: "034 12 345 67", address: "Anosibe" });
  await addContact({ name: "Fournisseur Samsung", type: "FOURNISSEUR" });

  const rakoto = card(page, "Rakoto Hélène");
  await rakoto.getByText("034 12 345 67").waitFor();
  await rakoto.getByText("Anosibe").waitFor();
  await rakoto.getByText("Client", { exact: true }).waitFor();
  const samsung = card(page, "Fournisseur Samsung");
  await samsung.getByText("Non renseigné").waitFor();
  await samsung.getByText("Non spécifiée").waitFor();
  await samsung.getByText("Fournisseur", { exact: true }).waitFor();
  assert.equal(await samsung.getByText("0 Ar").count(), 1);

  // A debt recorded elsewhere moved the customer's balance; the card shows it red with "Dû".
  const contacts = await app.invoke("read_records", { table: "contacts" });
  const customerId = contacts.find((c) => c.name === "Rakoto Hélène").id;
  await app.invoke("record_debt", { contactId: customerId, type: "CREDIT_CLIENT", amount: 150000, description: "Facture #12" });
  await rakoto.getByText("150.000 Ar").waitFor();
  await rakoto.getByText("Dû", { exact: true }).waitFor();
  assert.equal(await toneOf(rakoto.getByText("150.000 Ar")), "red");
  assert.equal(await toneOf(samsung.getByText("0 Ar")), "grey");

  await screenshot(page, "money", "contacts");

  // Filters and search.
  const search = page.getByLabel("Rechercher par nom...");
  const names = async () => cards(page).getByRole("heading").allTextContents();
  const cases = [
    { filter: "Clients", text: "", expected: ["Rakoto Hélène"] },
    { filter: "Fournisseurs", text: "", expected: ["Fournisseur Samsung"] },
    { filter: "Tous", text: "", expected: ["Rakoto Hélène", "Fournisseur Samsung"] },
    { filter: "Tous", text: "SAMSUNG", expected: ["Fournisseur Samsung"] },
    { filter: "Tous", text: "hélène", expected: ["Rakoto Hélène"] },
    { filter: "Tous", text: "helene", expected: [] },
    { filter: "Tous", text: " rakoto", expected: [] },
    { filter: "Fournisseurs", text: "rakoto", expected: [] },
  ];
  for (const { filter, text, expected } of cases) {
    await page.getByRole("button", { name: filter, exact: true }).click();
    await search.fill(text);
    // The cards shown stay until the core answers the new filter.
    const deadline = Date.now() + 5000;
    while (JSON.stringify(await names()) !== JSON.stringify(expected) && Date.now() < deadline) await page.waitForTimeout(50);
    assert.deepEqual(await names(), expected, `${filter} / ${JSON.stringify(text)}`);
    if (expected.length === 0) await page.getByText("Aucun contact correspondant.").waitFor();
  }
  await search.fill("");
  await page.getByRole("button", { name: "Tous", exact: true }).click();

  // Edit: the type changes, the balance stays as sales and debts left it; "no" leaves the form as
  // it was.
  await rakoto.getByRole("button", { name: "Modifier" }).click();
  await page.getByRole("heading", { name: "Modifier le contact" }).waitFor();
  assert.equal(await page.getByLabel("Nom / Raison Sociale").inputValue(), "Rakoto Hélène");
  assert.equal(await page.getByLabel("Téléphone").inputValue(), "034 12 345 67");
  await page.getByLabel("Nom / Raison Sociale").fill("Rakoto Hélène SARL");
  await page.getByLabel("Type de Contact").selectOption("FOURNISSEUR");
  await screenshot(page, "money", "contacts-edit");
  // While the form is open, 50.000 Ar are settled from the overdue banner: saving must keep that.
  await app.invoke("settle_debts", { contactId: customerId, scope: "ALL", amount: 50000, addToAccounting: false });
  await rakoto.getByText("100.000 Ar").waitFor();
  boxes.answer(false);
  await page.getByRole("button", { name: "Mettre à jour" }).click();
  assert.deepEqual(await boxes.take(1), [{ type: "confirm", text: `${BOX_TITLE}Confirmer la modification de ce contact ?` }]);
  assert.equal(await page.getByLabel("Nom / Raison Sociale").inputValue(), "Rakoto Hélène SARL");
  boxes.answer(true);
  await page.getByRole("button", { name: "Mettre à jour" }).click();
  await card(page, "Rakoto Hélène SARL").waitFor();
  await boxes.take(1);
  assert.equal(await page.getByLabel("Nom / Raison Sociale").count(), 0);
  const edited = card(page, "Rakoto Hélène SARL");
  await edited.getByText("Fournisseur", { exact: true }).waitFor();
  await edited.getByText("Facture", { exact: true }).waitFor();
  // The same positive balance is good news from a supplier.
  assert.equal(await toneOf(edited.getByText("100.000 Ar")), "green");
  const stored = await app.invoke("get_record", { table: "contacts", id: customerId });
  assert.equal(stored.balance, 100000);
  assert.equal(stored.type, "FOURNISSEUR");

  // A failed deletion says so, and the card stays.
  const failing = async (route) => {
    if (route.request().postDataJSON()?.command !== "delete_contact") return route.fallback();
    await route.fulfill({
      status: 500,
      contentType: "application/json",
      body: JSON.stringify({ error: "Erreur interne pendant « delete_contact ».", kind: "internal" }),
    });
  };
  await page.route("**/api/invoke", failing);
  boxes.answer(true);
  await samsung.getByRole("button", { name: "Supprimer ce contact" }).click();
  assert.deepEqual((await boxes.take(2)).map((box) => box.type + ": " + box.text), [
    `confirm: ${BOX_TITLE}Êtes-vous sûr de vouloir supprimer définitivement ce contact ? Cela ne supprimera pas ses transactions historiques mais il ne sera plus sélectionnable.`,
    `alert: ${BOX_TITLE}Erreur de base de données : Erreur interne pendant « delete_contact ».`,
  ]);
  await page.unroute("**/api/invoke", failing);
  assert.equal(await cards(page).count(), 2);

  // Delete: "no" keeps the card, "yes" removes it.
  boxes.answer(false);
  await samsung.getByRole("button", { name: "Supprimer ce contact" }).click();
  assert.deepEqual(await boxes.take(1), [
    {
      type: "confirm",
      text: `${BOX_TITLE}Êtes-vous sûr de vouloir supprimer définitivement ce contact ? Cela ne supprimera pas ses transactions historiques mais il ne sera plus sélectionnable.`,
    },
  ]);
  assert.equal(await cards(page).count(), 2);
  boxes.answer(true);
  await samsung.getByRole("button", { name: "Supprimer ce contact" }).click();
  await samsung.waitFor({ state: "detached" });
  await boxes.take(1);
  assert.deepEqual(await names(), ["Rakoto Hélène SARL"]);
  assert.deepEqual(page.scriptErrors, []);
});

test("cash sessions: open with an empty fund, close, delete with the open one", async () => {
  const page = await app.open();
  const boxes = answerBoxes(page);
  await openScreen(page, "Recette");
  await page.getByRole("heading", { name: "Gestion de Recette", level: 1 }).waitFor();
  const status = page.getByRole("heading", { name: /Statut Actuel:/ });
  await status.getByText("FERMÉ").waitFor();
  await page.getByText("Aucun historique disponible").waitFor();

  // An empty fund asks about "0 Ar"; "no" opens nothing.
  const fund = page.getByLabel("Fond de caisse initial (Ar)");
  assert.equal(await fund.inputValue(), "0");
  await fund.fill("");
  boxes.answer(false);
  await page.getByRole("button", { name: "Ouvrir la Recette" }).click();
  const openQuestion = {
    type: "confirm",
    text: `${BOX_TITLE}Confirmer l'ouverture de la recette pour aujourd'hui avec un fond de caisse de 0 Ar ?`,
  };
  assert.deepEqual(await boxes.take(1), [openQuestion]);
  assert.equal((await app.invoke("read_records", { table: "shifts" })).length, 0);

  boxes.answer(true);
  await page.getByRole("button", { name: "Ouvrir la Recette" }).click();
  await status.getByText("OUVERT").waitFor();
  assert.deepEqual(await boxes.take(1), [openQuestion]);
  await page.getByText("Fond de caisse initial: 0 Ar").waitFor();
  await page.getByText("Ouvert depuis:").waitFor();
  const [first] = await app.invoke("read_records", { table: "shifts" });
  assert.equal(first.openBalance, 0);
  assert.equal(first.status, "OUVERT");

  const rows = page.getByRole("listitem");
  await rows.first().getByText("En cours").waitFor();

  // Close.
  boxes.answer(true);
  await page.getByRole("button", { name: "Fermer la Recette" }).click();
  await status.getByText("FERMÉ").waitFor();
  assert.deepEqual(await boxes.take(1), [
    {
      type: "confirm",
      text: `${BOX_TITLE}Êtes-vous sûr de vouloir fermer la recette actuelle ? Aucune vente ne sera possible après cette action sans nouvelle ouverture.`,
    },
  ]);
  await rows.first().getByText(/^Fermé le \d\d\/\d\d\/\d{4} \d\d:\d\d$/).waitFor();
  assert.equal(await fund.inputValue(), "0");

  // Open another with a fund: the question quotes it as money.
  await fund.fill("250000");
  boxes.answer(true);
  await page.getByRole("button", { name: "Ouvrir la Recette" }).click();
  await page.getByText("Fond de caisse initial: 250.000 Ar").waitFor();
  assert.match((await boxes.take(1))[0].text, /fond de caisse de 250\.000 Ar \?$/);
  await rows.nth(1).waitFor();
  await screenshot(page, "money", "shift-open");

  // Nothing ticked: the bulk button is absent; a closed row's own button asks one question.
  assert.equal(await page.getByRole("button", { name: /Suppr\. \(/ }).count(), 0);
  boxes.answer(false);
  await rows.nth(1).getByRole("button", { name: "Suppr." }).click();
  assert.deepEqual(await boxes.take(1), [{ type: "confirm", text: `${BOX_TITLE}Supprimer 1 historique(s) de recette ?` }]);

  // Tick every row: the selection holds the open session, so two questions.
  await page.getByRole("checkbox", { name: "Tout cocher / décocher" }).check();
  await page.getByRole("button", { name: "Suppr. (2)" }).waitFor();
  boxes.answer(false);
  await page.getByRole("button", { name: "Suppr. (2)" }).click();
  assert.deepEqual(await boxes.take(1), [
    {
      type: "confirm",
      text: `${BOX_TITLE}La sélection contient une recette encore ouverte. La supprimer peut fermer la session de vente actuelle. Continuer ?`,
    },
  ]);
  assert.equal(await rows.count(), 2);
  boxes.answer(true, true);
  await page.getByRole("button", { name: "Suppr. (2)" }).click();
  await page.getByText("Aucun historique disponible").waitFor();
  assert.deepEqual(
    (await boxes.take(2)).map((box) => box.text),
    [
      `${BOX_TITLE}La sélection contient une recette encore ouverte. La supprimer peut fermer la session de vente actuelle. Continuer ?`,
      `${BOX_TITLE}Supprimer 2 historique(s) de recette ?`,
    ],
  );
  await status.getByText("FERMÉ").waitFor();
  assert.equal(await page.getByRole("button", { name: /Suppr\. \(/ }).count(), 0);
  assert.equal((await app.invoke("read_records", { table: "shifts" })).length, 0);
  assert.deepEqual(page.scriptErrors, []);
});

test("cash sessions: ticked sessions pushed out of the ten latest are not deleted", async () => {
  const page = await app.open();
  const boxes = answerBoxes(page);
  await openScreen(page, "Recette");
  for (let i = 0; i < 3; i++) {
    await app.invoke("open_shift", { openBalance: 1000 * (i + 1) });
    await app.invoke("close_shift");
  }
  const rows = page.getByRole("listitem");
  await rows.nth(2).waitFor();
  await rows.nth(2).getByRole("checkbox").check();
  await page.getByRole("button", { name: "Suppr. (1)" }).waitFor();

  // Ten newer sessions push the ticked one out of the list.
  for (let i = 0; i < 10; i++) {
    await app.invoke("open_shift", { openBalance: 5 });
    await app.invoke("close_shift");
  }
  await page.waitForFunction(() => document.querySelectorAll("li").length === 10 && !document.body.innerText.includes("1.000 Ar"));
  // Still counted in the button, but ignored by the deletion.
  await page.getByRole("button", { name: "Suppr. (1)" }).click();
  assert.deepEqual(await boxes.take(1), [
    { type: "alert", text: `${BOX_TITLE}Veuillez cocher au moins un historique à supprimer.` },
  ]);
  assert.equal((await app.invoke("read_records", { table: "shifts" })).length, 13);
  await screenshot(page, "money", "shift-history");
  assert.deepEqual(page.scriptErrors, []);
});
