/*
 * Turns the argument list into Options, throwing std::invalid_argument on the first bad argument,
 * and tells whether an X11 or Wayland display is set.
 */
#include "host/startup/options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace koralis::host {

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool portGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the following argument and advances i, so that "--port 8080" consumes both and the
        // loop goes on after the number.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(arg + " needs a value");
            return arguments[++i];
        };
        if (arg == "--version") {
            options.version = true;
        } else if (arg == "--data-dir") {
            options.dataDir = value();
            if (options.dataDir.empty()) throw std::invalid_argument("--data-dir needs a folder");
        } else if (arg == "--serve") {
            options.serve = true;
        } else if (arg == "--port") {
            const std::string& text = value();
            int port = -1;
            // from_chars takes no leading '+' or spaces. The end check refuses "80x", and the
            // range check refuses "-1" and "70000".
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
                throw std::invalid_argument("--port needs a number from 0 to 65535, not \"" + text + "\"");
            }
            options.port = port;
            portGiven = true;
        } else if (arg == "--automation") {
            options.automation = true;
        } else if (arg == "--measure-startup") {
            options.measureStartup = true;
        } else {
            throw std::invalid_argument("unknown option \"" + arg + "\"");
        }
    }
    // Checked after the loop so that the order does not matter: "--port 0 --serve" is accepted.
    if (portGiven && !options.serve) throw std::invalid_argument("--port goes with --serve");
    return options;
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value && *value) return true;
    }
    return false;
}

}  // namespace koralis::host
