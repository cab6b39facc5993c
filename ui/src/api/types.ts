// What the host's file commands answer: which members are present depends on the outcome.
export interface CommandResult {
  ok: boolean;
  canceled?: boolean;
  message?: string;
  filePath?: string;
  // From "open_backup_file": what the restore question needs (the document stays in the host).
  backup?: unknown;
  // Set by the page when a browser download stood in for the native save dialog.
  fallback?: boolean;
}

// What the window's document-start script defines: one call into the host's command table.
export interface KoralisHost {
  invoke(command: string, args?: object): Promise<unknown>;
}

// The page-wide bridge object built on top of KoralisHost inside the window.
export interface KoralisApp {
  minimizeWindow(): Promise<unknown>;
  toggleMaximizeWindow(): Promise<unknown>;
  closeWindow(): Promise<unknown>;
  // Without a document the host writes the shop's own backup into the file the user chooses.
  saveBackupFile(backup?: unknown): Promise<unknown>;
  savePdfFile(fileName: string, bytes: number[]): Promise<unknown>;
  saveImageFile(fileName: string, bytes: number[]): Promise<unknown>;
  showAlertDialog(message: string): Promise<unknown>;
  showConfirmDialog(message: string): Promise<unknown>;
  openBackupFile(): Promise<unknown>;
  resetAppData(): Promise<unknown>;
}

export interface ChangeEventDetail {
  tables: string[];
}

declare global {
  interface Window {
    koralisHost?: KoralisHost;
    koralisApp?: KoralisApp;
  }
  interface WindowEventMap {
    "koralis-changed": CustomEvent<ChangeEventDetail>;
    "koralis-progress": CustomEvent<unknown>;
  }
}
