// koralis: opens the shop's data folder and runs the application.
#include <cstring>
#include <iostream>
#include <string>

#include "core/api/application.h"
#include "core/store/data_folder.h"

int main(int argc, char** argv) {
    std::filesystem::path dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version") {
            std::cout << koralis::APP_NAME << ' ' << koralis::APP_VERSION << '\n';
            return 0;
        }
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else {
            std::cerr << "usage: koralis [--version] [--data-dir DIR]\n";
            return 2;
        }
    }
    try {
        if (dataDir.empty()) dataDir = koralis::defaultDataDir();
        koralis::ensureDataDir(dataDir);
        koralis::DataFolderLock lock(dataDir);
        koralis::Application app(dataDir);
        std::cout << "ZUZORIZ KORALIS : données ouvertes (" << app.dataFile().string()
                  << ", schéma " << app.store().schemaVersion()
                  << "). La fenêtre n'est pas encore disponible dans cette version.\n";
        return 0;
    } catch (const koralis::UserError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "erreur pendant l'exécution de ZUZORIZ KORALIS: " << e.what() << '\n';
        return 1;
    }
}
