// The backup section's environment in the running page: the window's bridge when there is one,
// the loopback server's download and uploads otherwise.
import { checkBackupFile, downloadShopBackup, insideWindow, invoke, offerDownload, restoreBackupFile, watchProgress } from "../api";
import { askConfirmation, reloadPage } from "../common";
import type { BackupEnvironment } from "./backupActions";

export function pageBackupEnvironment(): BackupEnvironment {
  const app = insideWindow() ? window.koralisApp : undefined;
  const hasFileCommands = typeof app?.saveBackupFile === "function" && typeof app.openBackupFile === "function";
  return {
    app: hasFileCommands ? app : undefined,
    invoke,
    ask: askConfirmation,
    downloadBackup: downloadShopBackup,
    offerDownload,
    checkFile: checkBackupFile,
    restoreFile: restoreBackupFile,
    later: (run, ms) => void window.setTimeout(run, ms),
    reload: reloadPage,
    now: () => new Date(),
    diagnostic: (line) => console.error(line),
    watchProgress,
  };
}
