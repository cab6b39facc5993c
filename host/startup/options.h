#pragma once
// The command line of koralis.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace koralis::host {

struct Options {
    bool version = false;
    std::filesystem::path dataDir;  // empty: the default data folder
    bool serve = false;             // browser mode
    int port = 0;                   // 0: any free port
    bool automation = false;        // let WebKitWebDriver drive the window's view
    bool measureStartup = false;    // print start-up timings (bench/startup)
};

inline constexpr const char* USAGE =
    "usage: koralis [--version] [--data-dir DIR] [--serve [--port N]] [--automation]";

// Throws std::invalid_argument with the reason when the line cannot be understood.
Options parseOptions(const std::vector<std::string>& arguments);

// True when there is a display for the window (X11 or Wayland).
bool hasDisplay();

}  // namespace koralis::host
