/*
 * Fills one command table with the money subsystem's commands: contacts, cash sessions, debts,
 * then the ledger.
 */
#include "core/money/money_commands.h"

#include "core/api/register_commands.h"

namespace koralis {

void registerMoneyCommands(CommandTable& table, Application& app) {
    registerContactCommands(table, app);
    registerShiftCommands(table, app);
    // Debts
    registerDebtCommands(table, app);
    registerLedgerCommands(table, app);
}

}  // namespace koralis
