#pragma once
// Loads the window module that sits beside the koralis executable.
#include "host/gtk/desktop_module.h"

namespace koralis::host {

// The window module; throws UserError (in French, with the file) when it cannot be loaded.
const DesktopModule& desktopModule();

}  // namespace koralis::host
