import { describe, expect, it } from "vitest";
import { CommandError } from "../api";
import { NEW_INVOICE, type Invoice } from "./invoice";
import { deleteSalesOfHistory, reopenSale, validateInvoice } from "./saleFlows";
import type { ReopenedSale } from "./types";

// Replays the user's answers in order and records every box and console line.
function scripted(answers: boolean[] = []) {
  const seen: string[] = [];
  return {
    seen,
    dialogs: {
      showMessage: async (message: string) => void seen.push(`message: ${message}`),
      askConfirmation: async (question: string) => {
        seen.push(`question: ${question}`);
        return answers.shift() ?? false;
      },
      log: (line: string) => void seen.push(`console: ${line}`),
    },
  };
}

const invoice: Invoice = {
  ...NEW_INVOICE,
  lines: [{ rowId: "r", productId: 7, name: "Galaxy S24", quantity: 1, price: 1000, cost: 800, stock: 2 }],
};
const CONFIRM = "question: Souhaitez-vous valider cette vente et enregistrer la transaction ?";

describe("validating the invoice", () => {
  function services(record: () => Promise<{ saleId: number }>, print: () => Promise<unknown> = async () => ({ ok: true })) {
    const calls: string[] = [];
    return {
      calls,
      services: {
        record: async () => {
          calls.push("record");
          return record();
        },
        print: async (saleId: number, format: string) => {
          calls.push(`print ${saleId} ${format}`);
          return print();
        },
        storeDefaultFormat: (format: string) => void calls.push(`default ${format}`),
      },
    };
  }

  // Catches: a sale recorded without the question, after a "no", or without a session; the
  // refusal's own text shown instead of the screen's message; a print failure reported as a lost
  // sale; the default format stored before the sale is recorded.
  it.each([
    {
      name: "a sale recorded, its default kept, then printed",
      invoice,
      sessionOpen: true,
      answers: [true],
      record: async () => ({ saleId: 12 }),
      print: async () => ({ ok: true }),
      saleId: 12,
      seen: [CONFIRM],
      calls: ["record", "default THERMAL", "print 12 THERMAL"],
    },
    {
      name: "no to the question",
      invoice,
      sessionOpen: true,
      answers: [false],
      saleId: undefined,
      seen: [CONFIRM],
      calls: [],
    },
    {
      name: "no open session",
      invoice,
      sessionOpen: false,
      answers: [true],
      saleId: undefined,
      seen: ["message: Veuillez d'abord ouvrir une recette."],
      calls: [],
    },
    {
      name: "an empty cart",
      invoice: NEW_INVOICE,
      sessionOpen: true,
      answers: [true],
      saleId: undefined,
      seen: [],
      calls: [],
    },
    {
      name: "credit for a walk-in without a name",
      invoice: { ...invoice, isCredit: true },
      sessionOpen: true,
      answers: [true],
      saleId: undefined,
      seen: ["message: Veuillez saisir au moins le nom du client de passage pour activer le dette client."],
      calls: [],
    },
    {
      name: "the core refuses",
      invoice,
      sessionOpen: true,
      answers: [true],
      record: async () => Promise.reject(new CommandError("Stock insuffisant pour Galaxy S24. Stock disponible: 0", "user", "validate_sale")),
      saleId: undefined,
      seen: [
        CONFIRM,
        "console: Erreur lors de la validation de la vente. Stock insuffisant pour Galaxy S24. Stock disponible: 0",
        "message: Erreur lors de la validation de la vente.",
      ],
      calls: ["record"],
    },
    {
      name: "the invoice fails after the sale",
      invoice,
      sessionOpen: true,
      answers: [true],
      record: async () => ({ saleId: 13 }),
      print: async () => Promise.reject(new Error("disque plein")),
      saleId: 13,
      seen: [
        CONFIRM,
        "console: La vente est enregistrée, mais la génération du PDF a échoué. Vous pouvez réessayer avec le bouton Imprimer Facture. disque plein",
        "message: La vente est enregistrée, mais la génération du PDF a échoué. Vous pouvez réessayer avec le bouton Imprimer Facture.",
      ],
      calls: ["record", "default THERMAL", "print 13 THERMAL"],
    },
  ])("$name", async (c) => {
    const { seen, dialogs } = scripted(c.answers);
    const { calls, services: s } = services(c.record ?? (async () => ({ saleId: 1 })), c.print);
    const saleId = await validateInvoice(c.invoice, { sessionOpen: c.sessionOpen, format: "THERMAL", makeDefault: true }, dialogs, s);
    expect(saleId).toBe(c.saleId);
    expect(seen).toEqual(c.seen);
    expect(calls).toEqual(c.calls);
  });
});

describe("reopening a sale", () => {
  const sale = { saleId: 4 } as ReopenedSale;
  // Catches: a cart in progress replaced without asking, a sale gone reopened as an empty invoice.
  it.each([
    { name: "an empty cart is not asked about", cartEmpty: true, answers: [], read: sale, result: sale, seen: [] },
    {
      name: "a cart in progress is asked about",
      cartEmpty: false,
      answers: [false],
      read: sale,
      result: undefined,
      seen: ["question: La facture en cours sera remplacée par cette vente. Continuer ?"],
    },
    {
      name: "a sale deleted meanwhile",
      cartEmpty: true,
      answers: [],
      read: null,
      result: undefined,
      seen: ["console: Impossible de charger cette vente pour modification. la vente 4 n'existe plus", "message: Impossible de charger cette vente pour modification."],
    },
  ])("$name", async (c) => {
    const { seen, dialogs } = scripted(c.answers);
    expect(await reopenSale(4, c.cartEmpty, dialogs, async () => c.read)).toBe(c.result);
    expect(seen).toEqual(c.seen);
  });
});

describe("deleting sales", () => {
  // Catches: ticked sales the search hides deleted, the count of the question taken from the
  // ticks instead of the sales found, a failure shown as its raw text.
  it.each([
    {
      name: "only the ticked sales the search finds",
      requested: [3, 4, 5],
      found: [5, 3],
      answers: [true],
      deleted: [5, 3],
      seen: ["question: Supprimer 2 vente(s) de l'historique ? Les produits vendus seront remis en stock et les écritures/dettes liées seront supprimées."],
    },
    { name: "none found", requested: [3], found: [], answers: [], deleted: [], seen: ["message: Veuillez cocher au moins une vente à supprimer."] },
    { name: "none ticked", requested: [], found: [], answers: [], deleted: [], seen: ["message: Veuillez cocher au moins une vente à supprimer."] },
    {
      name: "no to the question",
      requested: [3],
      found: [3],
      answers: [false],
      deleted: [],
      seen: ["question: Supprimer 1 vente(s) de l'historique ? Les produits vendus seront remis en stock et les écritures/dettes liées seront supprimées."],
    },
  ])("$name", async (c) => {
    const { seen, dialogs } = scripted(c.answers);
    const removed: number[][] = [];
    const deleted = await deleteSalesOfHistory(c.requested, "", dialogs, {
      found: async () => c.found,
      remove: async (ids) => {
        removed.push([...ids]);
        return { deleted: [...ids] };
      },
    });
    expect(deleted).toEqual(c.deleted);
    expect(seen).toEqual(c.seen);
    expect(removed).toEqual(c.deleted.length ? [c.deleted] : []);
  });

  it("reports a failure with the screen's message", async () => {
    const { seen, dialogs } = scripted([true]);
    const deleted = await deleteSalesOfHistory([3], "", dialogs, {
      found: async () => [3],
      remove: async () => Promise.reject(new Error("database is locked")),
    });
    expect(deleted).toEqual([]);
    expect(seen.slice(1)).toEqual([
      "console: Impossible de supprimer cette vente de l'historique. database is locked",
      "message: Impossible de supprimer cette vente de l'historique.",
    ]);
  });
});
