// Debts: the overdue banner on every screen, a settlement from the banner then from the debts
// screen, the ledger entries they write, and the debt form, walked as the shop owner does.
import { after, before, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startApp } from "../lib/app.mjs";
import { screenshot } from "../lib/artifacts.mjs";
import { BOX_TITLE, answerBoxes } from "../lib/boxes.mjs";
import { openScreen } from "../lib/menu.mjs";
import { frenchDay } from "../lib/days.mjs";

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.close();
});

async function goTo(page, label) {
  await openScreen(page, label);
  await page.locator(`[data-screen]`).first().waitFor();
}

// YYYY-MM-DD of the local day `days` from today.
function localDay(days) {
  const date = new Date();
  date.setDate(date.getDate() + days);
  const pad = (n) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

test("an overdue credit sale: the banner on every screen, settled partly from it, then fully from the debts screen", async () => {
  const customer = await app.invoke("add_contact", { name: "Rakoto Jean", type: "CLIENT" });
  await app.invoke("open_shift", { openBalance: 0 });
  // A credit sale due yesterday: the point of sale records its debt and raises the balance.
  await app.invoke("enter_product", {
    entryDay: localDay(-30),
    name: "iPhone 15 Pro",
    category: "Téléphones portables",
    quantity: "3",
    buyPrice: "120000",
    sellPrice: "150000",
    unit: "PIECE",
  });
  const [product] = await app.invoke("read_records", { table: "products" });
  const { saleId } = await app.invoke("validate_sale", {
    lines: [{ productId: product.id, quantity: 1 }],
    customerId: customer.id,
    paymentMethod: "ESPECE",
    isCredit: true,
    dueDay: localDay(-1),
  });
  assert.equal(saleId, 1);

  const page = await app.open({ width: 1280, height: 900 });
  const banner = page.getByRole("region", { name: "Dettes en retard" });
  const line = banner.getByTestId("overdue-line");
  for (const screen of ["Stock Koralis", "Recette", "Dettes", "Fournisseurs & Clients"]) {
    await goTo(page, screen);
    await line.waitFor();
    assert.match(await line.innerText(), /MESSAGE IMPORTANT :\s*Rakoto Jean\s*NOUS DOIT\s*150\.000 Ar\s*\(1 dette\)/, screen);
  }
  await screenshot(page, "debts", "banner");

  // From the banner: 50.000 now, the rest expected in three days.
  await line.getByRole("button", { name: "Régler / Paiement partiel" }).click();
  const dialog = page.getByRole("dialog", { name: "Règlement — Rakoto Jean" });
  await dialog.getByText("Total restant dû : 150.000 Ar").waitFor();
  await dialog.getByText("Détail des dettes en cours").waitFor();
  const amount = dialog.getByLabel("Montant payé maintenant (Ar)");
  assert.equal(await amount.inputValue(), "150000");
  await dialog.getByText("✓ Règlement total — la dette sera entièrement soldée").waitFor();
  await amount.fill("50000");
  await dialog.getByText("Reste à payer après ce versement : 100.000 Ar").waitFor();
  await dialog.getByLabel("Motif du paiement").fill("acompte");
  await dialog.getByLabel("Date prévue du prochain règlement").fill(frenchDay(localDay(3)));
  await screenshot(page, "debts", "banner-dialog");
  await dialog.getByRole("button", { name: "Enregistrer paiement partiel" }).click();
  await dialog.waitFor({ state: "detached" });
  // The next date moved the deadline: the contact leaves the banner until that day.
  await line.waitFor({ state: "detached" });

  await goTo(page, "Dettes");
  const group = page.getByRole("article", { name: "Dettes de Rakoto Jean" });
  await group.getByTestId("group-total").filter({ hasText: "100.000 Ar" }).waitFor();
  await group.getByText("Motif : acompte").waitFor();
  await screenshot(page, "debts", "screen-partial");
  await group.getByRole("button", { name: "Régler / Paiement partiel" }).click();
  const screenDialog = page.getByRole("dialog", { name: "Règlement — Rakoto Jean" });
  await screenDialog.getByText("Total général dû :\u00a0100.000 Ar\u00a0·\u00a01 dette en cours").waitFor();
  await screenDialog.getByText('1. "Vente à dette #1"').waitFor();
  await screenDialog.getByText("(50.000 Ar déjà payé)").waitFor();
  assert.equal(await screenDialog.getByLabel("Montant versé maintenant (Ar)").inputValue(), "100000");
  await screenDialog.getByRole("button", { name: "✓ Solder totalement" }).click();
  await screenDialog.waitFor({ state: "detached" });
  await group.getByText("Tout réglé").waitFor();
  await page.getByRole("region", { name: "Liste des dettes" }).getByText("Réglé", { exact: true }).waitFor();
  await screenshot(page, "debts", "screen-settled");

  const ledger = await app.invoke("read_records", { table: "financialTransactions" });
  assert.deepEqual(
    ledger.map(({ type, amount, category, description }) => ({ type, amount, category, description })),
    [
      { type: "RECETTE", amount: 50000, category: "CREDIT_REGLEMENT", description: "Règlement dette — Rakoto Jean — Motif : acompte" },
      { type: "RECETTE", amount: 100000, category: "CREDIT_REGLEMENT", description: "Règlement dette — Rakoto Jean" },
    ],
  );
  const [contact] = await app.invoke("read_records", { table: "contacts", index: "id", equals: customer.id });
  assert.equal(contact.balance, 0);
});

test("the debt form: a deadline without its time is refused, a debt is recorded, edited and deleted", async () => {
  await app.invoke("add_contact", { name: "Samsung Mada", type: "FOURNISSEUR" });
  const page = await app.open({ width: 1280, height: 900 });
  const boxes = answerBoxes(page);
  await goTo(page, "Dettes");
  await page.getByRole("button", { name: "Nouvelle Dette" }).click();
  const form = page.getByRole("form", { name: "Formulaire de dette" });
  await form.getByText("QUAND CE DELAI EST PASSE", { exact: false }).waitFor();
  await form.getByRole("combobox", { name: "Contact" }).fill("samsung");
  await form.getByRole("option", { name: "Samsung Mada (Fournisseur)" }).click();
  await form.getByLabel("Type de Dette").selectOption("CREDIT_FOURNISSEUR");
  await form.getByLabel("Montant (Ar)").fill("2500000");
  await form.getByLabel("Commentaire").fill("Facture #88");
  await form.getByLabel("Échéance (Date)").fill(frenchDay(localDay(10)));
  await form.getByLabel("Heure Limite").fill("");
  boxes.answer(true);
  await form.getByRole("button", { name: "Enregistrer Dette" }).click();
  assert.deepEqual(await boxes.take(2), [
    { type: "confirm", text: `${BOX_TITLE}Enregistrer cette nouvelle dette ?` },
    { type: "alert", text: `${BOX_TITLE}Veuillez saisir l'heure limite de l'échéance, ou effacer sa date.` },
  ]);

  await form.getByLabel("Heure Limite").fill("17:30");
  boxes.answer(true);
  await form.getByRole("button", { name: "Enregistrer Dette" }).click();
  await form.waitFor({ state: "detached" });
  const list = page.getByRole("region", { name: "Liste des dettes" });
  const row = list.getByRole("row").filter({ hasText: "Samsung Mada" });
  await row.getByText('"Facture #88"').waitFor();
  assert.match(await row.innerText(), /2\.500\.000 Ar/);
  assert.match(await row.getByTestId("debt-due").innerText(), /17:30/);
  await list.getByRole("button", { name: "Nos Dettes" }).click();
  await row.waitFor();
  await screenshot(page, "debts", "form-recorded");

  await row.getByRole("button", { name: "Modifier" }).click();
  assert.equal(await form.getByLabel("Heure Limite").inputValue(), "17:30");
  await form.getByLabel("Montant (Ar)").fill("2000000");
  boxes.answer(true);
  await form.getByRole("button", { name: "Mettre à jour" }).click();
  await row.getByText("2.000.000 Ar").waitFor();
  await boxes.take(1);

  await row.getByRole("checkbox").check();
  boxes.answer(true);
  await list.getByRole("button", { name: "Supprimer cochés (1)" }).click();
  assert.deepEqual(await boxes.take(1), [
    { type: "confirm", text: `${BOX_TITLE}Supprimer 1 dette(s) sélectionnée(s) ? Cela n'affectera pas le solde des contacts.` },
  ]);
  await list.getByText("Aucune dette enregistrée dans cette catégorie.").waitFor();
});

// Runs `make(i)` for i from 0 to count - 1, a few at a time, as the data a shop piles up.
async function many(count, make) {
  const AT_ONCE = 8;
  for (let start = 0; start < count; start += AT_ONCE) {
    await Promise.all(Array.from({ length: Math.min(AT_ONCE, count - start) }, (_, i) => make(start + i)));
  }
}

// Catches: a contact choice that offers only the first 500 contacts, so that a debt cannot be
// recorded for a later one, and one whose contact is past them cannot be edited (the required
// choice shows none and the form never submits).
test("the debt form finds a contact past the 500th, and a debt of such a contact is edited", async () => {
  const shop = await startApp();
  try {
    await many(520, (i) => shop.invoke("add_contact", { name: `Client ${String(i + 1).padStart(3, "0")}`, type: "CLIENT" }));
    const late = (await shop.invoke("contacts_list", { search: "client 510", limit: 1 })).rows[0];
    const debt = await shop.invoke("record_debt", { contactId: late.id, type: "CREDIT_CLIENT", amount: 1000, description: "Ardoise" });
    const page = await shop.open({ width: 1280, height: 900 });
    const boxes = answerBoxes(page);
    await goTo(page, "Dettes");
    const list = page.getByRole("region", { name: "Liste des dettes" });
    const form = page.getByRole("form", { name: "Formulaire de dette" });
    const contact = form.getByRole("combobox", { name: "Contact" });

    await list.getByRole("row").filter({ hasText: "Client 510" }).getByRole("button", { name: "Modifier" }).click();
    assert.equal(await contact.inputValue(), "Client 510 (Client)");
    await form.getByLabel("Montant (Ar)").fill("1500");
    boxes.answer(true);
    await form.getByRole("button", { name: "Mettre à jour" }).click();
    await form.waitFor({ state: "detached" });
    assert.deepEqual(await boxes.take(1), [{ type: "confirm", text: `${BOX_TITLE}Confirmer la mise à jour ?` }]);
    const edited = await shop.invoke("get_record", { table: "credits", id: debt.id });
    assert.deepEqual([edited.contactId, edited.amount], [late.id, 1500]);

    // A new debt for the last contact, found by typing part of its name.
    await page.getByRole("button", { name: "Nouvelle Dette" }).click();
    await contact.click();
    await form.getByRole("listbox", { name: "Contact" }).getByText("autre(s) contact(s)", { exact: false }).waitFor();
    await contact.fill("nt 520");
    const found = form.getByRole("option", { name: "Client 520 (Client)" });
    await found.waitFor();
    await screenshot(page, "debts", "contact-choice");
    await found.click();
    assert.equal(await contact.inputValue(), "Client 520 (Client)");
    await form.getByLabel("Montant (Ar)").fill("2500");
    boxes.answer(true);
    await form.getByRole("button", { name: "Enregistrer Dette" }).click();
    await form.waitFor({ state: "detached" });
    await boxes.take(1);
    await list.getByRole("row").filter({ hasText: "Client 520" }).waitFor();
    const [last] = (await shop.invoke("contacts_list", { search: "client 520", limit: 1 })).rows;
    assert.equal(last.balance, 2500);
    assert.deepEqual(page.scriptErrors, []);
  } finally {
    await shop.close();
  }
});

// Catches: "Tout cocher" ticking only the rows loaded so far (the first window of 100), so that
// "Supprimer cochés" deletes part of what the user saw ticked, and a count in the button or the
// question that is not the number deleted.
test("ticking every debt of the filter ticks all 250, and all 250 are deleted", async () => {
  const shop = await startApp();
  try {
    const customer = await shop.invoke("add_contact", { name: "Rakoto", type: "CLIENT" });
    const supplier = await shop.invoke("add_contact", { name: "Samsung Mada", type: "FOURNISSEUR" });
    await many(250, (i) => shop.invoke("record_debt", { contactId: customer.id, type: "CREDIT_CLIENT", amount: 100 + i, description: `Vente ${i}` }));
    await many(3, (i) => shop.invoke("record_debt", { contactId: supplier.id, type: "CREDIT_FOURNISSEUR", amount: 1000 + i, description: `Facture ${i}` }));
    const page = await shop.open({ width: 1280, height: 900 });
    const boxes = answerBoxes(page);
    await goTo(page, "Dettes");
    const list = page.getByRole("region", { name: "Liste des dettes" });
    await list.getByRole("button", { name: "Dettes Clients" }).click();
    await list.getByRole("row").filter({ hasText: "Vente 249" }).waitFor();

    // The box is ticked once the core has answered which debts the filter shows.
    await list.getByRole("checkbox", { name: "Tout cocher / décocher" }).click();
    const remove = list.getByRole("button", { name: "Supprimer cochés (250)" });
    await remove.waitFor();
    assert.equal(await list.getByRole("checkbox", { name: "Tout cocher / décocher" }).isChecked(), true);
    await screenshot(page, "debts", "all-ticked");
    boxes.answer(true);
    await remove.click();
    assert.deepEqual(await boxes.take(1), [
      { type: "confirm", text: `${BOX_TITLE}Supprimer 250 dette(s) sélectionnée(s) ? Cela n'affectera pas le solde des contacts.` },
    ]);
    await list.getByText("Aucune dette enregistrée dans cette catégorie.").waitFor();
    const left = await shop.invoke("read_records", { table: "credits" });
    assert.deepEqual(left.map((debt) => debt.type), ["CREDIT_FOURNISSEUR", "CREDIT_FOURNISSEUR", "CREDIT_FOURNISSEUR"]);
    assert.deepEqual(page.scriptErrors, []);
  } finally {
    await shop.close();
  }
});
