/*
 * Native message boxes and file choosers for the page, plus the start-refusal box. Each one is
 * built, run modally with gtk_dialog_run, then destroyed, and its answer is returned. The two box
 * kinds share runMessageBox and differ only by a BoxLook. Both file-dialog methods share
 * runFileDialog and differ only by the chooser action. File-type filters are built from the
 * settings' extensions so that they match names in any letter case.
 */
#include "host/gtk/gtk_dialogs.h"

#include <cctype>

#include "host/files/file_names.h"

namespace koralis::host {
namespace {

constexpr const char* BOX_TITLE = "MESSAGE IMPORTANT";

// How a box looks: the page's boxes inform; a refusal to start is an error.
struct BoxLook {
    GtkMessageType type;
    const char* title;
    const char* icon;
};
constexpr BoxLook PAGE_BOX{GTK_MESSAGE_INFO, BOX_TITLE, "dialog-information"};
constexpr BoxLook START_REFUSAL_BOX{GTK_MESSAGE_ERROR, "ZUZORIZ KORALIS", "dialog-error"};

int runMessageBox(GtkWindow* parent, GtkButtonsType buttons, const std::string& message,
                  const BoxLook& look = PAGE_BOX) {
    // "%s": the page's text is shown as it stands, never read as markup or a format.
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, look.type, buttons,
                                            "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), look.title);
    // GTK 3 no longer draws an icon for the message type by itself.
    GtkWidget* icon = gtk_image_new_from_icon_name(look.icon, GTK_ICON_SIZE_DIALOG);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), icon);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(icon);
    // Enter answers the first choice (OK, or Yes), as the system message box does.
    gtk_dialog_set_default_response(GTK_DIALOG(box), buttons == GTK_BUTTONS_YES_NO ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    // gtk_dialog_run blocks in a nested main loop until a button is pressed or the box is closed.
    // The box is destroyed only after its answer has been read.
    const int response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return response;
}

// "*.[pP][dD][fF]": the filter ignores letter case, as the end-of-name tests do.
std::string anyCasePattern(const std::string& extension) {
    std::string pattern = "*.";
    // Letters become a bracket pair and any other character is copied as it stands, so "tar.gz"
    // gives "*.[tT][aA][rR].[gG][zZ]".
    for (unsigned char c : extension) {
        if (std::isalpha(c)) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(c));
            pattern += static_cast<char>(std::toupper(c));
            pattern += ']';
        } else {
            pattern += static_cast<char>(c);
        }
    }
    return pattern;
}

std::optional<std::filesystem::path> runFileDialog(GtkWindow* parent, GtkFileChooserAction action,
                                                   const FileDialogSettings& settings) {
    // Only saving gets overwrite confirmation, a suggested name and a default extension; opening
    // uses the chosen name as it stands.
    const bool save = action == GTK_FILE_CHOOSER_ACTION_SAVE;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        settings.title.c_str(), parent, action, "_Annuler", GTK_RESPONSE_CANCEL,
        save ? "_Enregistrer" : "_Ouvrir", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // Local files only, because the answer is read as a filesystem path with
    // gtk_file_chooser_get_filename.
    gtk_file_chooser_set_local_only(chooser, TRUE);

    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, settings.filterName.c_str());
    for (const auto& extension : settings.extensions) {
        gtk_file_filter_add_pattern(filter, anyCasePattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);

    if (save) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_file_chooser_set_current_name(chooser, settings.defaultName.c_str());
    }

    std::optional<std::filesystem::path> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // The returned name is newly allocated and must be released with g_free. It is null when
        // the choice has no local path, and the result then stays empty as if cancelled.
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen = std::filesystem::path(name);
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    // The default extension is applied after the dialog is gone, and only to save paths.
    if (chosen && save) chosen = withDefaultExtension(*chosen, settings.defaultExtension);
    return chosen;
}

}  // namespace

void GtkMessageBoxes::alert(const std::string& message) {
    runMessageBox(parent_, GTK_BUTTONS_OK, message);
}

bool GtkMessageBoxes::confirm(const std::string& message) {
    const int response = runMessageBox(parent_, GTK_BUTTONS_YES_NO, message);
    // Yes or OK counts as consent. Closing the box any other way, such as through the window
    // manager, answers false.
    return response == GTK_RESPONSE_YES || response == GTK_RESPONSE_OK;
}

std::optional<std::filesystem::path> GtkFileDialogs::chooseSave(const FileDialogSettings& settings) {
    return runFileDialog(parent_, GTK_FILE_CHOOSER_ACTION_SAVE, settings);
}

std::optional<std::filesystem::path> GtkFileDialogs::chooseOpen(const FileDialogSettings& settings) {
    return runFileDialog(parent_, GTK_FILE_CHOOSER_ACTION_OPEN, settings);
}

void showStartRefusal(const std::string& text) {
    // The refusal comes before any window exists, so GTK is initialised here. Without a display,
    // gtk_init_check fails and no box is shown.
    if (!gtk_init_check(nullptr, nullptr)) return;
    // No parent window: the box stands on its own.
    runMessageBox(nullptr, GTK_BUTTONS_OK, text, START_REFUSAL_BOX);
}

}  // namespace koralis::host
