// The whole shop's backup file, both ways. Inside the window the document never crosses the
// bridge: the host writes it straight into the file the user chose and reads the chosen file back
// itself. In a browser the loopback server streams the download and receives the file to restore
// as an upload.
import { browserTransport } from "./connection";
import type { Progress } from "./httpTransport";

// What the restore question needs from a checked file.
export interface BackupSummary {
  exportedAt: unknown;
  records: Record<string, number>;
}

export interface RestoreAnswer {
  ok: boolean;
  restored: Record<string, number>;
}

// The download of the whole shop, as the file type a backup is saved with.
export async function downloadShopBackup(onProgress?: Progress): Promise<Blob> {
  const response = await browserTransport().get("/api/backup");
  const reader = response.body?.getReader();
  if (!reader) return new Blob([await response.arrayBuffer()], { type: "application/json" });
  const pieces: Uint8Array<ArrayBuffer>[] = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    pieces.push(value);
    received += value.byteLength;
    onProgress?.(received, undefined);
  }
  return new Blob(pieces, { type: "application/json" });
}

// The server reads the file and answers what it holds; nothing is restored yet.
export async function checkBackupFile(file: Blob, onProgress?: Progress): Promise<BackupSummary> {
  return (await browserTransport().upload("/api/backup/check", file, onProgress)) as BackupSummary;
}

export async function restoreBackupFile(file: Blob, onProgress?: Progress): Promise<RestoreAnswer> {
  return (await browserTransport().upload("/api/backup/restore", file, onProgress)) as RestoreAnswer;
}
