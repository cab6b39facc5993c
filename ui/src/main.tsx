import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { installKoralisApp } from "./api/bridge";
import { browserTransport } from "./api/connection";
import { installWindowDrag } from "./shell/windowDrag";
import { OverdueBanner } from "./money/OverdueBanner";
import { Shell } from "./shell/Shell";
import "./index.css";

// Inside the window the bridge object and the native alert come first, before anything renders;
// in a browser the launch token is taken out of the address straight away instead.
if (installKoralisApp(window) && window.koralisHost) {
  installWindowDrag(window.koralisHost, document);
} else {
  browserTransport();
}

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <Shell app={window.koralisApp} banner={<OverdueBanner />} />
    </StrictMode>,
  );
}
