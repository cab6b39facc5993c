#pragma once
// Every subsystem adds its commands to the one table through a function of its own; this file
// lists them, so the whole command surface is visible in one place.
#include "core/api/command_table.h"

namespace koralis {

class Application;

void registerAllCommands(CommandTable& table, Application& app);

// One per subsystem.
void registerStoreCommands(CommandTable& table, Application& app);
void registerDocumentCommands(CommandTable& table, Application& app);
void registerStockCommands(CommandTable& table, Application& app);
void registerInventoryCommands(CommandTable& table, Application& app);
void registerSheetCommands(CommandTable& table, Application& app);
void registerMoneyCommands(CommandTable& table, Application& app);
void registerSalesCommands(CommandTable& table, Application& app);
void registerAdminCommands(CommandTable& table, Application& app);

// Accounting and dashboard.
void registerDashboardCommands(CommandTable& table, Application& app);

}  // namespace koralis
