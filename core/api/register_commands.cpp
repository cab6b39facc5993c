#include "core/api/register_commands.h"

namespace koralis {

void registerAllCommands(CommandTable& table, Application& app) {
    registerStoreCommands(table, app);
}

}  // namespace koralis
