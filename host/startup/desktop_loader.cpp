/*
 * Opens the window module beside the running executable once and hands out the table its entry
 * function returns.
 */
#include "host/startup/desktop_loader.h"

#include <dlfcn.h>

#include <filesystem>

#include "core/api/errors.h"

namespace koralis::host {

const DesktopModule& desktopModule() {
    // If this initializer throws, the static stays unset and the next call tries again.
    static const DesktopModule* loaded = [] {
        const auto file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / DESKTOP_MODULE_FILE;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = handle ? reinterpret_cast<const DesktopModule* (*)()>(dlsym(handle, DESKTOP_MODULE_ENTRY))
                                  : nullptr;
        if (!entry) {
            // The reason covers a failure of either dlopen or dlsym; it may be null when dlsym
            // found a null symbol.
            const char* reason = dlerror();
            throw UserError("La fenêtre de ZUZORIZ KORALIS ne peut pas s'ouvrir : " + file.string() +
                            " est absent ou illisible (" + (reason ? reason : "entrée introuvable") +
                            "). Réinstallez l'application, ou lancez-la avec --serve.");
        }
        return entry();
    }();
    return *loaded;
}

}  // namespace koralis::host
