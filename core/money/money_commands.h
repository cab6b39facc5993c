#pragma once
// The commands of the money subsystem, one registration function per screen family;
// registerMoneyCommands adds them all.
#include "core/api/command_table.h"

namespace koralis {

class Application;

void registerContactCommands(CommandTable& table, Application& app);
void registerShiftCommands(CommandTable& table, Application& app);
void registerLedgerCommands(CommandTable& table, Application& app);

// Debts: the debts screen and the overdue banner.
void registerDebtCommands(CommandTable& table, Application& app);

}  // namespace koralis
