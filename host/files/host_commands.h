#pragma once
// The commands only the desktop host offers: window actions, message boxes, file dialogs,
// documents saved through the save dialog, and the window drag.
//
//   minimize_window {}                    → null
//   toggle_maximize_window {}             → the new state (true when now maximised)
//   close_window {}                       → null
//   drag_window {double?}                 → null
//   show_alert_dialog {message}           → null once the box is closed
//   show_confirm_dialog {message}         → true only for Yes
//   save_pdf_file {fileName, bytes}       → CommandResult
//   save_image_file {fileName, bytes}     → CommandResult
//   save_backup_file {backup?}            → CommandResult; without `backup` the shop's own
//                                           backup is written straight into the chosen file
//   open_backup_file {}                   → CommandResult whose `backup` is what the restore
//                                           question needs: {exportedAt, records: {table: n}}
//   restore_backup_file {}                → {ok, filePath, restored: {table: n}}: restores the
//                                           file the last open_backup_file accepted
//   reset_app_data {}                     → CommandResult
//   save_document {command, args?}        → the CommandResult of saving that document's bytes
//
// `bytes` is base64 text (what the page's bridge sends) or an array of integers 0–255.
#include <span>
#include <string_view>

#include "core/api/command_table.h"
#include "core/api/application.h"
#include "host/files/host_services.h"

namespace koralis::host {

// The names above: the browser mode refuses them as unknown.
std::span<const std::string_view> hostOnlyCommandNames();
bool isHostOnlyCommand(std::string_view name);

// The commands above that act on the window or wait on the user in a box or a file dialog: the
// window runs them on its own thread (the toolkit's), beside the others, each holding the store
// only while it reads or writes it (Application::invokeAlongside). Every other command, the
// restore among them, runs on the window's command thread.
bool usesTheWindow(std::string_view name);

// Adds the host commands to the application's table, so their arguments are checked like any
// core command's. `services` and `app` must outlive the table; a restore reports its progress
// through `app`.
void registerHostCommands(CommandTable& table, HostServices& services, Application& app);

}  // namespace koralis::host
