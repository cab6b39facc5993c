// Documents as the browser downloads them from `koralis --serve` (POST /api/document): the
// purchase order under its supplier's name and the automatic inventory of what was entered,
// each a real PDF with its file name in Content-Disposition.
import { after, before, step, test } from "../lib/limits.mjs";
import assert from "node:assert/strict";
import { startServer } from "../lib/server.mjs";

let server;

async function post(path, command, args) {
  return step(`POST ${path} ${command}`, async () => {
    const response = await fetch(`${server.origin}${path}`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: `Bearer ${server.token}` },
      body: JSON.stringify({ command, args }),
    });
    return { response, bytes: Buffer.from(await response.arrayBuffer()) };
  }, 15_000);
}

before(async () => {
  server = await step("starting koralis --serve", () => startServer(), 30_000);
});

after(async () => {
  await server?.stop();
});

test("a purchase order downloads under its supplier's name", { timeout: 30_000 }, async () => {
  const { response, bytes } = await post("/api/document", "purchase_order_document", {
    supplier: { name: "Éts Rabe & Fils", phone: "034 05 123 45" },
    lines: [{ name: "iPhone 15", category: "Téléphones portables", currentStock: 2, quantity: 8, unitPrice: 3900000 }],
  });
  assert.equal(response.status, 200);
  assert.equal(response.headers.get("content-type"), "application/pdf");
  assert.match(response.headers.get("content-disposition"), /bon-de-commande--ts-rabe-fils\.pdf/);
  assert.equal(bytes.subarray(0, 5).toString(), "%PDF-");
});

test("the automatic inventory prints what was entered; a refusal reads in French", { timeout: 30_000 }, async () => {
  const entered = await post("/api/invoke", "enter_product", {
    entryDay: "2025-12-14", name: "Galaxy A15", quantity: "3", category: "Téléphones portables",
    buyPrice: "500000", sellPrice: "650000", unit: "PIECE",
  });
  assert.equal(entered.response.status, 200, entered.bytes.toString());
  const { response, bytes } = await post("/api/document", "inventory_document", { mode: "AUTOMATIC", search: "galaxy" });
  assert.equal(response.status, 200);
  assert.match(response.headers.get("content-disposition"), /inventaire-automatique-koralis\.pdf/);
  assert.equal(bytes.subarray(0, 5).toString(), "%PDF-");

  const refused = await post("/api/document", "purchase_order_document", { supplier: { name: "Rabe" }, lines: [] });
  assert.equal(refused.response.status, 422);
  assert.deepEqual(JSON.parse(refused.bytes.toString()), {
    error: "Veuillez ajouter au moins une ligne dans le bon de commande.",
    kind: "user",
  });
});
