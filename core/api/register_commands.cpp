/*
 * Fills one command table with every subsystem's commands, each registration function adding its
 * own names.
 */
#include "core/api/register_commands.h"

namespace koralis {

void registerAllCommands(CommandTable& table, Application& app) {
    // A name added by two subsystems throws std::logic_error at the second add, whichever runs
    // first.
    registerStoreCommands(table, app);
    registerDocumentCommands(table, app);
    registerStockCommands(table, app);
    registerInventoryCommands(table, app);
    registerSheetCommands(table, app);
    registerMoneyCommands(table, app);
    registerSalesCommands(table, app);
    registerAdminCommands(table, app);

    // Accounting and dashboard.
    registerDashboardCommands(table, app);
}

}  // namespace koralis
