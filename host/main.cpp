// koralis: opens the shop's data folder, then shows the window, or serves the same page and
// commands to a browser (--serve, or when there is no display).
#include <iostream>
#include <string>
#include <vector>

#include "core/api/application.h"
#include "core/store/data_folder.h"
#include "host/resources/embedded_file.h"
#include "host/startup/browser_mode.h"
#include "host/startup/desktop_loader.h"
#include "host/startup/options.h"
#include "host/startup/process_memory.h"
#include "host/startup/startup_marks.h"

namespace {

// A refusal to start, in a box for whoever started the window from an icon and has no terminal.
void showStartRefusal(const std::string& text) {
    try {
        koralis::host::desktopModule().showStartRefusal(text);
    } catch (const koralis::UserError&) {
        // Without the window module there is no box to show: the terminal has said it.
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace koralis;
    host::tuneMallocForLongRuns();
    host::Options options;
    try {
        options = host::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "koralis: " << e.what() << '\n' << host::USAGE << '\n';
        return 2;
    }
    if (options.measureStartup) host::printStartupMark("main");
    if (options.version) {
        std::cout << APP_NAME << ' ' << APP_VERSION << '\n';
        return 0;
    }
    bool serve = options.serve;
    if (!serve && !host::hasDisplay()) {
        std::cerr << "koralis : aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY) ; ZUZORIZ KORALIS "
                     "démarre en mode navigateur : ouvrez l'adresse ci-dessous.\n";
        serve = true;
    }
    try {
        const auto dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
        ensureDataDir(dataDir);
        DataFolderLock lock(dataDir);
        Application app(dataDir);
        if (options.measureStartup) host::printStartupMark("store-open");
        if (serve) return host::runBrowserMode(app, host::embeddedPage(), options.port);
        return host::desktopModule().runDesktop(
            app, host::embeddedPage(), {dataDir / "webview", options.automation, options.measureStartup});
    } catch (const UserError& e) {
        // A refusal to start: said on the terminal, and in a box.
        std::cerr << e.what() << '\n';
        if (!serve) showStartRefusal(e.what());
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "erreur pendant l'exécution de ZUZORIZ KORALIS: " << e.what() << '\n';
        return 1;
    }
}
