import { describe, expect, it } from "vitest";
import { badgeLetter, balanceDisplay } from "./contactCards";
import type { Contact } from "./types";

const customer = (name: string, balance = 0): Contact => ({ id: 1, name, type: "CLIENT", balance });
const supplier = (name: string, balance = 0): Contact => ({ id: 2, name, type: "FOURNISSEUR", balance });

describe("balanceDisplay", () => {
  const cases: [Contact, ReturnType<typeof balanceDisplay>][] = [
    [customer("A", 0), { amount: "0 Ar", tone: "neutral" }],
    [customer("A", 150000), { amount: "150.000 Ar", tone: "owed", tag: "Dû" }],
    [customer("A", -2500), { amount: "2.500 Ar", tone: "credit", tag: "Trop-perçu" }],
    [supplier("B", 0), { amount: "0 Ar", tone: "neutral" }],
    [supplier("B", -1234567.5), { amount: "1.234.568 Ar", tone: "owed", tag: "Facture" }],
    [supplier("B", 40000), { amount: "40.000 Ar", tone: "credit", tag: "Facture" }],
    [{ id: 3, name: "C", type: "CLIENT" }, { amount: "0 Ar", tone: "neutral" }],
  ];
  it.each(cases)("%o", (contact, expected) => {
    expect(balanceDisplay(contact)).toEqual(expected);
  });
});

describe("badgeLetter", () => {
  it.each([
    ["Rakoto", "R"],
    ["   ", " "],
    ["Élodie", "É"],
    ["", ""],
  ])("%j gives %j", (name, letter) => {
    expect(badgeLetter(name)).toBe(letter);
  });
});
