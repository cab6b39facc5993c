// A document the page offers as a download: saved under test-artifacts/<area>/ with the name the
// page gave it, and, for a PDF, its text as pdftotext reads it and its first page as a PNG to be
// looked at.
import { execFile } from "node:child_process";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { step } from "./limits.mjs";

const run = promisify(execFile);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../test-artifacts");

// `action` makes the page offer the file (a click).
export async function downloaded(page, action, area) {
  const [download] = await step("the page offers a download", () => Promise.all([page.waitForEvent("download"), action()]));
  const name = download.suggestedFilename();
  const folder = path.join(root, area);
  await mkdir(folder, { recursive: true });
  const file = path.join(folder, name);
  await step(`the download ${name} is saved`, () => download.saveAs(file));
  if (!name.endsWith(".pdf")) return { name, file };
  const { stdout } = await step(`pdftotext reads ${name}`, () => run("pdftotext", ["-layout", file, "-"]));
  await step(`pdftoppm draws ${name}`, () => run("pdftoppm", ["-png", "-r", "60", "-f", "1", "-l", "1", file, file.replace(/\.pdf$/, "")]));
  return { name, file, text: stdout };
}
