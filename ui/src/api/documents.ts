// Saving a document the core composes. Inside the window the bytes never cross the bridge: the
// host runs the document command and hands the bytes to its native save dialog. In a browser the
// loopback server answers the bytes and the page offers them as a download.
import { insideWindow, invoke, browserTransport } from "./connection";
import type { CommandResult } from "./types";

export const SAVE_FAILED_TEXT = "Impossible d’enregistrer le PDF.";

// ".pdf" is added unless the name already ends with it, in any case.
export function pdfFileName(fileName: string): string {
  return /\.pdf$/i.test(fileName) ? fileName : `${fileName}.pdf`;
}

// The file name of a `Content-Disposition: attachment` header; RFC 5987 form preferred.
export function attachmentFileName(header: string | null): string | undefined {
  if (!header) return undefined;
  const extended = /filename\*\s*=\s*(?:UTF-8|utf-8)''([^;]+)/.exec(header);
  if (extended?.[1]) {
    try {
      return decodeURIComponent(extended[1].trim());
    } catch {
      // A malformed encoding falls back to the plain name below.
    }
  }
  const quoted = /filename\s*=\s*"((?:[^"\\]|\\.)*)"/.exec(header);
  if (quoted?.[1] !== undefined) return quoted[1].replace(/\\(.)/g, "$1");
  const bare = /filename\s*=\s*([^;]+)/.exec(header);
  return bare?.[1]?.trim() || undefined;
}

// A result that is neither saved nor cancelled is a failure the caller reports with its own text.
export function checkSaveResult(result: CommandResult): CommandResult {
  if (!result.ok && !result.canceled) throw new Error(result.message || SAVE_FAILED_TEXT);
  return result;
}

export async function saveDocument(command: string, args: object = {}, fileName?: string): Promise<CommandResult> {
  if (insideWindow()) {
    const result = await invoke<CommandResult>("save_document", { command, args });
    return checkSaveResult(result);
  }
  const response = await browserTransport().post("/api/document", command, args);
  const blob = await response.blob();
  const offered = attachmentFileName(response.headers.get("Content-Disposition")) ?? `${command}`;
  const isPdf = blob.type === "application/pdf" || /\.pdf$/i.test(offered);
  const name = fileName ? (isPdf ? pdfFileName(fileName) : fileName) : offered;
  offerDownload(blob, name);
  return { ok: true, fallback: true };
}

// Hands a file to the browser's own download, under `name`.
export function offerDownload(blob: Blob, name: string) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.style.display = "none";
  document.body.append(link);
  link.click();
  link.remove();
  // The click has handed the object to the browser's download; give it a moment before freeing it.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}
