// The product sheets screen's texts and how it writes a sheet in its list.
import type { Characteristic } from "./types";

export const NO_SHEET = "Aucune fiche produit enregistrée.";
export const SHEET_DELETION_QUESTION = "Supprimer cette fiche produit ?";
export const SHEET_PDF_FAILED = "Impossible de générer le PDF de la fiche produit.";
export const SHEET_JPG_FAILED = "Impossible de générer le fichier JPG de la fiche produit.";
export const SHEET_SAVE_FAILED = "L'enregistrement de la fiche produit a échoué.";
export const SHEET_DELETE_FAILED = "La suppression de la fiche produit a échoué.";
export const SHEET_IMPORT_FAILED = "L'import du produit a échoué.";

// The list shows a sheet's first four rows.
const SUMMARY_ROWS = 4;

// "Écran: 6,1 pouces • RAM: 8 Go • …", or "-" without rows.
export function characteristicSummary(rows: readonly Characteristic[] | undefined): string {
  if (!rows?.length) return "-";
  return rows
    .slice(0, SUMMARY_ROWS)
    .map((row) => `${row.label}: ${row.value}`)
    .join(" • ");
}

// A size in bytes as the screen writes it: whole kilobytes, to the nearest.
export function kilobytes(sizeBytes: number): number {
  return Math.round(sizeBytes / 1024);
}

export function storedSizeText(sizeBytes: number): string {
  return `Taille stockée : ${kilobytes(sizeBytes)} Ko`;
}

// A picture that stayed above the target is kept, and the user told how big it is.
export function oversizeMessage(sizeBytes: number): string {
  return `Image compressée à ${kilobytes(sizeBytes)} Ko. Pour respecter 100 Ko, choisissez une image plus simple ou moins grande.`;
}

// The error in its text form: "Image non importée : Error: Image illisible.".
export function pictureImportFailure(error: unknown): string {
  return `Image non importée : ${String(error)}`;
}
