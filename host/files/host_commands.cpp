/*
 * Implements the desktop-only commands: window actions, message boxes, saving PDF, JPEG and backup
 * files through the save dialog, and the two-step backup restore. Each command is a lambda added
 * to the application's CommandTable by registerHostCommands, so its arguments are checked by the
 * table before it runs. Saves go through saveBytes or saveBackup, which ask the FileChooser for a
 * path and answer a CommandResult object. open_backup_file and restore_backup_file share one
 * ChosenBackup: the open checks a file and keeps its path, and the following restore takes that
 * path and reads the file again.
 */
#include "host/files/host_commands.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

#include "core/admin/backup_restore.h"
#include "core/admin/backup_writer.h"
#include "core/api/errors.h"
#include "core/documents/pdf/images.h"
#include "host/files/backup_file.h"
#include "host/files/file_io.h"
#include "host/files/file_names.h"
#include "core/common/utf8.h"

namespace koralis::host {
namespace {

using nlohmann::json;

// The 13 commands registered here; isHostOnlyCommand searches this list.
constexpr std::string_view HOST_ONLY[] = {
    "minimize_window",  "toggle_maximize_window", "close_window",     "drag_window",
    "show_alert_dialog", "show_confirm_dialog",   "save_pdf_file",    "save_image_file",
    "save_backup_file", "open_backup_file",       "restore_backup_file", "reset_app_data",
    "save_document",
};

// The host-only commands minus restore_backup_file and reset_app_data, which therefore run on the
// command thread rather than the window's.
constexpr std::string_view WINDOW_COMMANDS[] = {
    "minimize_window",  "toggle_maximize_window", "close_window",    "drag_window",
    "show_alert_dialog", "show_confirm_dialog",   "save_pdf_file",   "save_image_file",
    "save_backup_file", "open_backup_file",       "save_document",
};

constexpr const char* INVALID_BACKUP_TEXT = "Fichier de sauvegarde invalide ou incompatible.";

// One kind of saved document: its dialog and its result texts.
struct SaveKind {
    FileDialogSettings dialog;
    const char* saved;
    const char* canceled;
};

// The dialog offers only .pdf and adds ".pdf" to a typed name that has no extension.
SaveKind pdfKind() {
    return {{"Enregistrer le fichier PDF", "Fichier PDF", {"pdf"}, "pdf", {}},
            "PDF enregistré avec succès.",
            "Enregistrement PDF annulé."};
}

// Both jpg and jpeg are accepted, so a name already ending in ".JPEG" is left as it is, while
// "photo" becomes "photo.jpg".
SaveKind jpegKind() {
    return {{"Enregistrer l'image JPG", "Image JPG", {"jpg", "jpeg"}, "jpg", {}},
            "Image JPG enregistrée avec succès.",
            "Enregistrement JPG annulé."};
}

FileDialogSettings backupDialog(std::string defaultName) {
    return {"Enregistrer la sauvegarde ZUZORIZ KORALIS", "Sauvegarde ZUZORIZ KORALIS", {"json"},
            "json", std::move(defaultName)};
}

// CommandResult objects: nlohmann's object keeps its members sorted by name.
json canceledResult(const char* message) {
    return json{{"ok", false}, {"canceled", true}, {"message", message}};
}

json savedResult(const std::filesystem::path& path, const char* message) {
    return json{{"ok", true}, {"filePath", lossyUtf8(path.string())}, {"message", message}};
}

// kind is taken by copy, so setting its defaultName affects only this call's dialog. For example
// "facture" with {"pdf"} becomes the default name "facture.pdf". A cancel writes nothing.
json saveBytes(FileChooser& chooser, SaveKind kind, std::string_view fileName,
               std::string_view bytes) {
    kind.dialog.defaultName = withExtension(fileName, kind.dialog.extensions);
    const auto path = chooser.chooseSave(kind.dialog);
    if (!path) return canceledResult(kind.canceled);
    writeWholeFile(*path, bytes);
    return savedResult(*path, kind.saved);
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The bytes of a file to save: base64 text, as the page's bridge sends them (a third of the size
// of the alternative, and read in one pass), or the command's original form, an array of integers
// 0–255. Checked before any dialog opens.
std::string fileBytes(const char* command, const Args& args) {
    // Validation happens here, before saveBytes opens any dialog, so bad bytes fail without
    // bothering the user.
    const json& value = args.raw("bytes");
    const std::string refusal = std::string(command) + ": argument \"bytes\" must be base64 text or an array of integers 0-255";
    if (value.is_string()) {
        const auto decoded = pdf::decodeBase64(value.get_ref<const std::string&>());
        if (!decoded) throw ArgumentError(refusal + " (the text is not base64)");
        return asText(*decoded);
    }
    if (!value.is_array()) throw ArgumentError(refusal);
    std::string bytes;
    bytes.reserve(value.size());
    // Each element is checked in turn: [0, 255, 256] fails with "element 2 is 256", and nothing is
    // saved.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& byte = value[i];
        if (!byte.is_number_integer() || byte.get<std::int64_t>() < 0 || byte.get<std::int64_t>() > 255) {
            throw ArgumentError(refusal + " (element " + std::to_string(i) + " is " + byte.dump() + ")");
        }
        bytes += static_cast<char>(byte.get<std::int64_t>());
    }
    return bytes;
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The core's backup goes straight from the store into the file, a megabyte at a time; a document
// the caller gives is written as it is.
json saveBackup(FileChooser& chooser, Application& app, const Args& args) {
    // The default name carries the current seconds since 1970. The dialog comes first, so a cancel
    // reads nothing from the store.
    const auto path = chooser.chooseSave(backupDialog(backupFileName(secondsNow())));
    if (!path) return canceledResult("Sauvegarde annulée.");
    // A caller-given document is serialised by backupFileText. Without it, the store itself is
    // streamed through FileSink, which adapts FileWriter to the ByteSink that writeBackup writes
    // to.
    if (args.contains("backup")) {
        writeWholeFile(*path, backupFileText(args.raw("backup")));
    } else {
        FileWriter file(*path);
        struct FileSink : ByteSink {
            FileWriter& file;
            explicit FileSink(FileWriter& f) : file(f) {}
            void write(std::string_view bytes) override { file.write(bytes); }
        } sink(file);
        // exclusive holds the store for the whole write, so the file reflects one state of the
        // store even while other commands wait.
        app.exclusive([&] { writeBackup(app.store(), sink, BackupLayout::SortedMembers, nowInstant()); });
        file.finish();
    }
    return savedResult(*path, "Sauvegarde enregistrée avec succès.");
}

// Runs a core document command and saves its bytes as the kind its type names.
json saveDocument(Application& app, FileChooser& chooser, const Args& args) {
    const std::string command = args.text("command");
    // The check also excludes save_document itself, which ends with "_document" but is host-only,
    // so a command cannot ask to save its own result.
    if (!command.ends_with("_document") || isHostOnlyCommand(command)) {
        throw ArgumentError("save_document: argument \"command\" must name a document command, "
                            "not \"" + command + "\"");
    }
    // A missing "args" is sent to the document command as an empty object.
    const json document = app.exclusive(
        [&] { return app.commands().run(command, args.has("args") ? args.raw("args") : json::object()); });
    // The answer must carry "bytes" as JSON binary, not an integer array. Anything else means the
    // core command broke its contract, hence logic_error rather than ArgumentError.
    const bool wellFormed = document.is_object() && document.contains("fileName") &&
                            document["fileName"].is_string() && document.contains("mimeType") &&
                            document["mimeType"].is_string() && document.contains("bytes") &&
                            document["bytes"].is_binary();
    if (!wellFormed) {
        throw std::logic_error(command + " did not answer {fileName, mimeType, bytes}");
    }
    const std::string mime = document["mimeType"];
    const auto& bytes = document["bytes"].get_binary();
    const std::string fileName = document["fileName"];
    // The MIME type picks the dialog. Only PDF and JPEG have one, and any other type throws before
    // a dialog opens.
    if (mime == "application/pdf") return saveBytes(chooser, pdfKind(), fileName, asText(bytes));
    if (mime == "image/jpeg") return saveBytes(chooser, jpegKind(), fileName, asText(bytes));
    throw std::logic_error(command + " answered a document of type " + mime +
                           ", which has no save dialog");
}

// The backup file the last open_backup_file accepted, taken by the restore that follows.
class ChosenBackup {
  public:
    // A newer accepted open replaces any path kept before.
    void keep(const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        path_ = path;
    }
    // Taking empties the slot, so each accepted open allows exactly one restore.
    std::optional<std::filesystem::path> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(path_, std::nullopt);
    }

  private:
    // Needed because open runs on the window's thread and restore on the command thread.
    std::mutex mutex_;
    std::optional<std::filesystem::path> path_;
};

}  // namespace

std::span<const std::string_view> hostOnlyCommandNames() { return HOST_ONLY; }

bool isHostOnlyCommand(std::string_view name) {
    return std::find(std::begin(HOST_ONLY), std::end(HOST_ONLY), name) != std::end(HOST_ONLY);
}

bool usesTheWindow(std::string_view name) {
    return std::find(std::begin(WINDOW_COMMANDS), std::end(WINDOW_COMMANDS), name) != std::end(WINDOW_COMMANDS);
}

void registerHostCommands(CommandTable& table, HostServices& services, Application& app) {
    // An empty specification list means the command takes no arguments.
    table.add("minimize_window", {}, [&services](const Args&) {
        services.window.minimize();
        return json(nullptr);
    });
    table.add("toggle_maximize_window", {},
              [&services](const Args&) { return json(services.window.toggleMaximize()); });
    table.add("close_window", {}, [&services](const Args&) {
        services.window.close();
        return json(nullptr);
    });
    // The false marks "double" as optional, matching drag_window {double?}.
    table.add("drag_window", {{"double", ArgType::Boolean, false}}, [&services](const Args& args) {
        services.window.dragWindow(args.boolean("double"));
        return json(nullptr);
    });

    table.add("show_alert_dialog", {{"message", ArgType::String}}, [&services](const Args& args) {
        services.boxes.alert(args.text("message"));
        return json(nullptr);
    });
    table.add("show_confirm_dialog", {{"message", ArgType::String}},
              [&services](const Args& args) { return json(services.boxes.confirm(args.text("message"))); });

    // "bytes" is declared Any because fileBytes accepts either base64 text or an integer array and
    // checks the form itself.
    table.add("save_pdf_file", {{"fileName", ArgType::String}, {"bytes", ArgType::Any}},
              [&services](const Args& args) {
                  return saveBytes(services.files, pdfKind(), args.text("fileName"),
                                   fileBytes("save_pdf_file", args));
              });
    table.add("save_image_file", {{"fileName", ArgType::String}, {"bytes", ArgType::Any}},
              [&services](const Args& args) {
                  return saveBytes(services.files, jpegKind(), args.text("fileName"),
                                   fileBytes("save_image_file", args));
              });

    // "backup" is optional. Its presence decides between writing the given document and streaming
    // the store.
    table.add("save_backup_file", {{"backup", ArgType::Any, false}},
              [&services, &app](const Args& args) { return saveBackup(services.files, app, args); });
    // The file the user chose to restore, between the question and the answer: opened on the
    // window's thread, restored on the command thread.
    auto chosen = std::make_shared<ChosenBackup>();
    // The shared_ptr copy in both lambdas keeps the ChosenBackup alive after this function
    // returns.
    table.add("open_backup_file", {}, [&services, chosen](const Args&) {
        auto dialog = backupDialog({});
        dialog.title = "Choisir une sauvegarde ZUZORIZ KORALIS";
        // Clearing first means a cancel or a refused file leaves nothing for a later
        // restore_backup_file to take.
        chosen->take();
        const auto path = services.files.chooseOpen(dialog);
        if (!path) return canceledResult("Restauration annulée.");
        // An unacceptable head answers a message result rather than an error. checkBackup's
        // UserError is turned into a result the same way, while any other exception propagates to
        // the caller.
        const BackupHead head = readBackupHead(readChosenBackup(*path));
        if (!isAcceptableBackup(head)) return json{{"ok", false}, {"message", INVALID_BACKUP_TEXT}};
        try {
            const BackupSummary summary = checkBackup(head);
            chosen->keep(*path);
            return json{{"ok", true}, {"filePath", lossyUtf8(path->string())}, {"backup", summaryJson(summary)}};
        } catch (const UserError& refusal) {
            return json{{"ok", false}, {"message", refusal.what()}};
        }
    });
    table.add("restore_backup_file", {}, [&app, chosen](const Args&) {
        // Without an accepted open first, or on a second restore after one open, the slot is empty
        // and the call is refused.
        const auto chosenPath = chosen->take();
        if (!chosenPath) throw ArgumentError("restore_backup_file: no backup file was opened before");
        const std::filesystem::path& path = *chosenPath;
        // Read again: the file is checked as it is now, by the same rules as when it was opened.
        const BackupDocument document = readChosenBackup(path);
        // The head check throws UserError so restoreBackup can stop before restoring when the file
        // changed since it was opened. Progress goes to the page through app.reportProgress.
        const TableCounts restored = restoreBackup(
            app.store(), document,
            [](const BackupHead& head) {
                if (!isAcceptableBackup(head)) throw UserError(INVALID_BACKUP_TEXT);
            },
            [&app](std::int64_t done, std::int64_t total) { app.reportProgress(RESTORE_WORK, done, total); });
        return json{{"ok", true}, {"filePath", lossyUtf8(path.string())}, {"restored", countsJson(restored)}};
    });
    // Nothing is deleted here. The answer only tells the page that the local reset runs from its
    // own interface.
    table.add("reset_app_data", {}, [](const Args&) {
        return json{{"ok", true},
                    {"message", "La réinitialisation locale est exécutée depuis l’interface."}};
    });

    // "args" is optional and, when given, must be an object. saveDocument passes it to the named
    // command.
    table.add("save_document", {{"command", ArgType::String}, {"args", ArgType::Object, false}},
              [&app, &services](const Args& args) { return saveDocument(app, services.files, args); });
}

}  // namespace koralis::host
