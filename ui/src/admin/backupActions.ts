// The backup section's two actions, apart from React so that every path can be tested: the
// desktop's native dialogs (the host writes and reads the file itself) and the browser's download
// and upload. The screen gives the environment and the view; nothing here touches the page.
import {
  errorText,
  isUserRefusal,
  type BackupSummary,
  type CommandResult,
  type KoralisApp,
  type Progress,
  type RestoreAnswer,
  type WorkProgress,
} from "../api";
import { formatDateTimeWithSeconds } from "../common";
import {
  BACKUP_DOWNLOADED,
  BACKUP_FAILED,
  CREATE_BACKUP_QUESTION,
  RESTORE_DONE,
  RESTORE_FAILED,
  RESTORE_RELOAD_DELAY_MS,
  backupDownloadName,
  backupSavedText,
  megabytes,
  restoreProgressText,
  restoreQuestion,
} from "./configTexts";

export interface BackupEnvironment {
  // The window's bridge; undefined in a browser.
  app: Pick<KoralisApp, "saveBackupFile" | "openBackupFile"> | undefined;
  invoke: (command: string, args?: object) => Promise<unknown>;
  ask: (question: string) => Promise<boolean>;
  downloadBackup: (onProgress: Progress) => Promise<Blob>;
  offerDownload: (file: Blob, name: string) => void;
  checkFile: (file: Blob, onProgress: Progress) => Promise<BackupSummary>;
  restoreFile: (file: Blob, onProgress: Progress) => Promise<RestoreAnswer>;
  later: (run: () => void, ms: number) => void;
  reload: (query: string) => void;
  now: () => Date;
  diagnostic: (line: string) => void;
  // The core's progress notices while it works; answers the unsubscribe.
  watchProgress: (listener: (progress: WorkProgress) => void) => () => void;
}

// What the section shows: the busy flag, the status box and the working line under the buttons.
export interface BackupView {
  busy: (on: boolean) => void;
  status: (text: string) => void;
  working: (text: string) => void;
}

// The name under which the core reports a restore's progress.
const RESTORE_WORK = "restore";

// A failure whose text the user reads as it stands.
class PageError extends Error {}

// A host call that rejects is a system failure: the section shows its fixed message.
async function hostCall<T>(call: () => Promise<unknown>): Promise<T> {
  try {
    return (await call()) as T;
  } catch (error) {
    throw new Error(`hôte : ${errorText(error)}`, { cause: error });
  }
}

function failureText(error: unknown, fixed: string, env: BackupEnvironment): string {
  if (error instanceof PageError || isUserRefusal(error)) return error.message;
  env.diagnostic(`${fixed} ${errorText(error)}`);
  return fixed;
}

// The export's local date and time; a value that is not a date is shown as the file gives it.
export function exportDateText(exportedAt: unknown): string {
  return formatDateTimeWithSeconds(exportedAt) ?? (typeof exportedAt === "string" ? exportedAt : "date inconnue");
}

function recordCount(summary: BackupSummary): number {
  return Object.values(summary.records ?? {}).reduce((sum, n) => sum + (Number(n) || 0), 0);
}

function sending(view: BackupView, what: string): Progress {
  return (done, total) => {
    const part = total ? `${Math.floor((done / total) * 100)} %` : megabytes(done);
    view.working(total && done >= total ? `${what} : fichier reçu, traitement en cours…` : `${what} : ${part}`);
  };
}

export async function createBackup(env: BackupEnvironment, view: BackupView): Promise<void> {
  if (!(await env.ask(CREATE_BACKUP_QUESTION))) return;
  view.busy(true);
  view.status("");
  try {
    if (env.app) {
      view.working("Écriture de la sauvegarde…");
      const app = env.app;
      const result = await hostCall<CommandResult>(() => app.saveBackupFile());
      if (!result.ok && result.canceled) {
        view.status(result.message ?? "");
        return;
      }
      if (!result.ok) throw new PageError(result.message || BACKUP_FAILED);
      view.status(backupSavedText(result.filePath));
    } else {
      view.working("Préparation de la sauvegarde…");
      const file = await env.downloadBackup((done) => view.working(`Téléchargement : ${megabytes(done)}`));
      env.offerDownload(file, backupDownloadName(env.now()));
      view.status(BACKUP_DOWNLOADED);
    }
  } catch (error) {
    view.status(failureText(error, BACKUP_FAILED, env));
  } finally {
    view.working("");
    view.busy(false);
  }
}

function restored(env: BackupEnvironment, view: BackupView) {
  view.working("");
  view.status(RESTORE_DONE);
  env.later(() => env.reload(`?restored=${env.now().getTime()}`), RESTORE_RELOAD_DELAY_MS);
}

async function askToRestore(env: BackupEnvironment, view: BackupView, summary: BackupSummary): Promise<boolean> {
  view.working("");
  if (!(await env.ask(restoreQuestion(exportDateText(summary.exportedAt))))) return false;
  view.working(`Restauration de ${recordCount(summary).toLocaleString("fr-FR")} enregistrements…`);
  return true;
}

// The restore itself, with the share the core reports done on the working line while it runs.
async function restoreWithProgress(env: BackupEnvironment, view: BackupView, restore: () => Promise<unknown>) {
  const stop = env.watchProgress((progress) => {
    if (progress.work === RESTORE_WORK) view.working(restoreProgressText(progress.done, progress.total));
  });
  try {
    await restore();
  } finally {
    stop();
  }
}

// A restore from its start to the reload: `steps` answers true once the store is restored, false
// when it stops on the way (cancelled, or no to the question).
async function restoring(env: BackupEnvironment, view: BackupView, steps: () => Promise<boolean>) {
  view.busy(true);
  view.status("");
  let reloading = false;
  try {
    if (await steps()) {
      restored(env, view);
      reloading = true;
    }
  } catch (error) {
    view.status(failureText(error, RESTORE_FAILED, env));
  } finally {
    // After a restore the buttons stay disabled until the page reloads.
    if (!reloading) {
      view.working("");
      view.busy(false);
    }
  }
}

// Inside the window: the host's dialog chooses and checks the file; the restore reads it again.
export function restoreFromChosenFile(env: BackupEnvironment, view: BackupView): Promise<void> {
  const app = env.app;
  if (!app) return Promise.resolve();
  return restoring(env, view, async () => {
    view.working("Lecture de la sauvegarde…");
    const result = await hostCall<CommandResult>(() => app.openBackupFile());
    if (!result.ok && result.canceled) {
      view.status(result.message ?? "");
      return false;
    }
    if (!result.ok) throw new PageError(result.message || RESTORE_FAILED);
    if (!(await askToRestore(env, view, result.backup as BackupSummary))) return false;
    await restoreWithProgress(env, view, () => env.invoke("restore_backup_file"));
    return true;
  });
}

// In a browser: the file the picker gave is sent once to be checked, and again to be restored.
export function restoreFromUpload(env: BackupEnvironment, view: BackupView, file: Blob): Promise<void> {
  return restoring(env, view, async () => {
    const summary = await env.checkFile(file, sending(view, "Lecture du fichier"));
    if (!(await askToRestore(env, view, summary))) return false;
    await restoreWithProgress(env, view, () => env.restoreFile(file, sending(view, "Restauration")));
    return true;
  });
}
