#pragma once
// What the window module (libkoralis_desktop.so, every GTK and WebKit call) offers the process.
// The module is loaded only to show a window: the browser mode and the command line start without
// loading the desktop toolkit's hundred and seventy libraries.
#include <span>
#include <string>

#include "core/api/application.h"
#include "host/gtk/desktop.h"
#include "host/resources/embedded_file.h"

namespace koralis::host {

struct DesktopModule {
    int (*runDesktop)(Application& app, std::span<const EmbeddedFile> page, const DesktopOptions& options);
    void (*showStartRefusal)(const std::string& text);
};

}  // namespace koralis::host

// The module's one exported entry, found with dlsym.
extern "C" const koralis::host::DesktopModule* koralis_desktop_module();
inline constexpr const char* DESKTOP_MODULE_ENTRY = "koralis_desktop_module";
inline constexpr const char* DESKTOP_MODULE_FILE = "libkoralis_desktop.so";
