import { describe, expect, it } from "vitest";
import { attachmentFileName, checkSaveResult, pdfFileName } from "./documents";

describe("PDF file names", () => {
  it.each([
    ["stocks-bas-koralis", "stocks-bas-koralis.pdf"],
    ["stocks-bas-koralis.pdf", "stocks-bas-koralis.pdf"],
    ["Facture_FAC-000001_A4.PDF", "Facture_FAC-000001_A4.PDF"],
    ["rapport.pdf.txt", "rapport.pdf.txt.pdf"],
    ["", ".pdf"],
  ])("%s → %s", (given, expected) => {
    expect(pdfFileName(given)).toBe(expected);
  });
});

describe("Content-Disposition", () => {
  it.each([
    ['attachment; filename="Facture_FAC-000012_A4.pdf"', "Facture_FAC-000012_A4.pdf"],
    ["attachment; filename=inventaire-manuel-koralis.pdf", "inventaire-manuel-koralis.pdf"],
    [`attachment; filename="fiche.pdf"; filename*=UTF-8''t%C3%A9l%C3%A9phone-fiche-produit.pdf`, "téléphone-fiche-produit.pdf"],
    ['attachment; filename="bon \\"A\\".pdf"', 'bon "A".pdf'],
    ["attachment", undefined],
    [null, undefined],
  ])("%s → %s", (header, expected) => {
    expect(attachmentFileName(header)).toBe(expected);
  });
});

describe("save results", () => {
  it.each([
    { result: { ok: true, filePath: "/tmp/a.pdf", message: "Enregistré" } },
    { result: { ok: false, canceled: true, message: "Annulé" } },
  ])("$result is handed back", ({ result }) => {
    expect(checkSaveResult(result)).toBe(result);
  });

  it.each([
    { result: { ok: false, message: "Disque plein" }, text: "Disque plein" },
    { result: { ok: false }, text: "Impossible d’enregistrer le PDF." },
    { result: { ok: false, message: "" }, text: "Impossible d’enregistrer le PDF." },
  ])("$result is a failure saying '$text'", ({ result, text }) => {
    expect(() => checkSaveResult(result)).toThrow(text);
  });
});
