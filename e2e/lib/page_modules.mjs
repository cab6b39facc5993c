// A module of the page's own sources, built by the page's own Vite into one script for a test to
// put into the real page: how the page's code that has no screen yet is run in the browser.
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const ui = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../ui");

async function loadVite() {
  const require = createRequire(path.join(ui, "package.json"));
  const manifest = require.resolve("vite/package.json");
  const { exports } = JSON.parse(await readFile(manifest, "utf8"));
  const entry = typeof exports["."] === "string" ? exports["."] : exports["."].import ?? exports["."].default;
  return import(pathToFileURL(path.join(path.dirname(manifest), entry)).href);
}

// The script that defines window[globalName] with the exports of ui/<entry>.
export async function pageModuleScript(entry, globalName) {
  const { build } = await loadVite();
  const result = await build({
    configFile: false,
    root: ui,
    logLevel: "silent",
    build: {
      write: false,
      minify: false,
      lib: { entry: path.join(ui, entry), formats: ["iife"], name: globalName },
    },
  });
  const [output] = Array.isArray(result) ? result : [result];
  return output.output[0].code;
}
