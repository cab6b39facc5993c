// The configuration screen's own texts: the shop form, the backup section and the full reset.

export const SAVE_CONFIG_QUESTION = "Voulez-vous enregistrer ces modifications de configuration ?";
export const CONFIG_SAVED = "Configuration enregistrée avec succès !";
export const CONFIG_SAVE_FAILED = "Erreur lors de l'enregistrement de la configuration.";

export const CREATE_BACKUP_QUESTION = "Voulez-vous créer une sauvegarde complète des données de l’application ?";
export const BACKUP_DOWNLOADED = "Sauvegarde téléchargée avec succès.";
export const BACKUP_FAILED = "Erreur pendant la sauvegarde.";
export const RESTORE_FAILED = "Erreur pendant la restauration.";
export const RESTORE_DONE = "Restauration terminée. L’application va se recharger.";
// The working line while the core restores: the share done, in whole percent, never 100 before
// the end ("Restauration en cours : 42 %").
export function restoreProgressText(done: number, total: number): string {
  const percent = total > 0 ? Math.min(99, Math.floor((done / total) * 100)) : 0;
  return `Restauration en cours : ${percent} %`;
}
// The reload after a restore waits this long, so the status can be read.
export const RESTORE_RELOAD_DELAY_MS = 900;

// "Sauvegarde enregistrée avec succès : /chemin/du/fichier." (the path when the host gives one).
export function backupSavedText(filePath?: string): string {
  return `Sauvegarde enregistrée avec succès${filePath ? ` : ${filePath}` : ""}.`;
}

// The question before a restore. `exportDate` is the export's local date and time, or what the
// file says when that is not a date.
export function restoreQuestion(exportDate: string): string {
  return `Restaurer la sauvegarde du ${exportDate} ?\n\nAttention : les données actuelles seront remplacées par celles de cette sauvegarde.`;
}

export const RESET_FIRST_QUESTION =
  "⚠️ ATTENTION TOTALE : Vous allez effacer ABSOLUMENT TOUT — ventes, produits, stocks, contacts, dettes, recettes, comptes utilisateurs ET la configuration du magasin koralis. L'app reviendra exactement à son état de première installation. Cette action est IRRÉVERSIBLE.";
export const RESET_LAST_QUESTION =
  "Dernière confirmation — remettre l'application à zéro total comme si elle n'avait jamais été utilisée ?";
export const RESET_DONE = "✅ Réinitialisation complète effectuée. L'application va redémarrer.";

// "Erreur lors de la réinitialisation : Error: …": the failure's kind, then its message.
export function resetFailedText(kind: string, message: string): string {
  return `Erreur lors de la réinitialisation : ${kind}: ${message}`;
}

// The file name of the browser's download: today's UTC day.
export function backupDownloadName(now: Date): string {
  return `MAGASIN_KORALIS_sauvegarde_${now.toISOString().slice(0, 10)}.olbackup.json`;
}

// What the working line under the backup buttons says.
export function megabytes(bytes: number): string {
  return `${(bytes / 1_000_000).toLocaleString("fr-FR", { minimumFractionDigits: 1, maximumFractionDigits: 1 })} Mo`;
}
