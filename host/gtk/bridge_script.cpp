/*
 * Builds the JavaScript source that the web view injects at document start. The bridge script
 * closes over the launch key and exposes a frozen window.koralisHost.invoke that posts JSON text
 * and parses the JSON reply. The startup probe posts timing marks to a separate handler.
 */
#include "host/gtk/bridge_script.h"

namespace koralis::host {

// The key is spliced between two raw literals. The custom "JS" delimiter lets the script contain
// quotes and parentheses without escaping.
std::string bridgeScript(const std::string& key) {
    // The key is 64 hex digits (randomSecret), so it needs no escaping inside the literal.
    return R"JS((() => {
  "use strict";
  const key = ")JS" + key + R"JS(";
  const handler = window.webkit.messageHandlers.koralis;
  const post = handler.postMessage.bind(handler);
  // The call crosses as JSON text: one copy of a string, read by the host with its own bound on
  // nesting. A value JSON cannot hold (a cycle, nesting too deep for the engine) rejects here.
  // The reply crosses as JSON text too, parsed here: one string is the cheapest thing to carry.
  const invoke = (command, args) =>
    new Promise((resolve) =>
      resolve(JSON.stringify({ key, command: String(command), args: args === undefined ? null : args })),
    )
      .then(post)
      .then(JSON.parse)
      .then((reply) => {
        if (reply && reply.ok) return reply.value;
        const error = new Error(reply ? reply.error : "réponse absente");
        error.kind = reply ? reply.kind : "internal";
        throw error;
      });
  Object.defineProperty(window, "koralisHost", {
    value: Object.freeze({ invoke }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();)JS";
}

// Posts "page-script" at DOMContentLoaded, and "first-answer" only when app_info resolves. It
// posts "first-screen" after a frame is drawn with a [data-screen] element present, found at once
// or waited for with a MutationObserver.
std::string startupProbeScript() {
    return R"JS(document.addEventListener("DOMContentLoaded", () => {
  const probe = window.webkit.messageHandlers.koralisStartup;
  probe.postMessage("page-script");
  window.koralisHost.invoke("app_info").then(() => probe.postMessage("first-answer"));
  // The first screen is usable once it is in the page and a frame with it has been drawn.
  const drawn = () => requestAnimationFrame(() => setTimeout(() => probe.postMessage("first-screen")));
  if (document.querySelector("[data-screen]")) return drawn();
  const watcher = new MutationObserver(() => {
    if (!document.querySelector("[data-screen]")) return;
    watcher.disconnect();
    drawn();
  });
  watcher.observe(document.documentElement, { childList: true, subtree: true });
});)JS";
}

}  // namespace koralis::host
