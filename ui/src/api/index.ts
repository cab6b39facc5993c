// The page's one door to the core: `invoke` for commands, `useLiveQuery` for reads that follow
// committed writes (`useWindowedList` for the lists that grow), `saveDocument` for the documents
// the core composes.
export { invoke, subscribeChanges, watchProgress, insideWindow } from "./connection";
export type { WorkProgress } from "./transport";
export { CommandError, isSuperseded, isUserRefusal, errorText, type ErrorKind } from "./errors";
export type { CommandResult, KoralisApp, KoralisHost } from "./types";
export { useLiveQuery } from "./useLiveQuery";
export { useWindowedList, type FiguresRead, type RowsFirstAnswer, type WindowAnswer, type WindowedList } from "./useWindowedList";
export { useSearchText } from "./useSearchText";
export { useListFigures } from "./useListFigures";
export type { ListWindow } from "./listWindow";
export { saveDocument, offerDownload } from "./documents";
export { downloadShopBackup, checkBackupFile, restoreBackupFile, type BackupSummary, type RestoreAnswer } from "./backupFiles";
export { clearPageStorage } from "./session";
export type { Progress } from "./httpTransport";
