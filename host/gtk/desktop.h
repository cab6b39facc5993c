#pragma once
// The desktop window: a frameless GTK window holding a WebKitGTK view of the embedded page, the
// bridge between the page and the command table, and the native boxes and file dialogs.
// Everything GTK or WebKit lives in this folder, behind the interfaces of host/files.
#include <filesystem>
#include <span>

#include "core/api/application.h"
#include "host/resources/embedded_file.h"

namespace koralis::host {

struct DesktopOptions {
    std::filesystem::path webDataDir;  // the view's own storage (the page's local settings)
    bool automation = false;           // hand the view to WebKitWebDriver
    bool measureStartup = false;       // print when the page script ran and got its first answer
};

// Runs the window until it closes; answers the process's exit code. Throws when the window
// cannot be created (no display).
int runDesktop(Application& app, std::span<const EmbeddedFile> page, const DesktopOptions& options);

}  // namespace koralis::host
