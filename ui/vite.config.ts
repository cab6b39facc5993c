import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";

// The host embeds whatever lands in the output folder and serves it from its own origin, so
// asset paths stay relative ("./assets/...") and the folder can be chosen by the build.
const outDir = process.env.KORALIS_UI_OUT ?? fileURLToPath(new URL("./dist", import.meta.url));

export default defineConfig({
  base: "./",
  plugins: [react(), tailwindcss()],
  build: {
    outDir,
    emptyOutDir: true,
    assetsDir: "assets",
  },
  test: {
    environment: "node",
    include: ["src/**/*.test.ts", "src/**/*.test.tsx"],
  },
});
