/*
 * Exports the single entry the process looks up by name once the window module is loaded, pairing
 * the window runner with the start-refusal box.
 */
#include "host/gtk/desktop_module.h"

#include "host/gtk/gtk_dialogs.h"

extern "C" const koralis::host::DesktopModule* koralis_desktop_module() {
    static const koralis::host::DesktopModule module{&koralis::host::runDesktop,
                                                      &koralis::host::showStartRefusal};
    return &module;
}
