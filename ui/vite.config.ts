import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";

// The host embeds whatever lands in the output folder and serves it from its own origin, so
// asset paths stay relative ("./assets/...") and the folder can be chosen by the build.
const outDir = process.env.KORALIS_UI_OUT ?? fileURLToPath(new URL("./dist", import.meta.url));

// For working on the page with Vite's dev server: KORALIS_DEV_API=http://127.0.0.1:PORT (a running
// `koralis --serve`) forwards the API there; open the dev page with that server's ?token=... .
// The server refuses foreign origins, so the proxy drops the dev page's Origin header.
const devApi = process.env.KORALIS_DEV_API;

export default defineConfig({
  base: "./",
  plugins: [react(), tailwindcss()],
  server: devApi
    ? {
        proxy: {
          "/api": {
            target: devApi,
            changeOrigin: true,
            configure: (proxy) => proxy.on("proxyReq", (request) => request.removeHeader("origin")),
          },
        },
      }
    : undefined,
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
