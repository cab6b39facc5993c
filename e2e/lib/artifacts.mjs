// Screenshots land in test-artifacts/<area>/ at the repository root (git-ignored), to be looked at.
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../test-artifacts");

export async function screenshot(page, area, name) {
  const folder = path.join(root, area);
  await mkdir(folder, { recursive: true });
  const file = path.join(folder, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}
