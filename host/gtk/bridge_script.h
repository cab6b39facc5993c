#pragma once
// The script WebKit runs in the page's main frame before any of the page's own scripts.
#include <string>

namespace koralis::host {

// Defines the frozen window.koralisHost whose invoke(command, args) posts {key, command, args},
// as JSON text, to the "koralis" message handler and settles with the host's answer. The key is held only in
// the script's closure: the page's code never sees it.
std::string bridgeScript(const std::string& key);

// For bench/startup: reports when the page's module scripts have run (they all run before
// DOMContentLoaded), when its first command came back through the bridge, and when its first
// screen was drawn.
std::string startupProbeScript();

}  // namespace koralis::host
