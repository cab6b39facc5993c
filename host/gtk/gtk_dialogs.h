#pragma once
// Native message boxes and file dialogs, modal over the main window.
#include <gtk/gtk.h>

#include "host/files/host_services.h"

namespace koralis::host {

class GtkMessageBoxes : public MessageBoxes {
public:
    explicit GtkMessageBoxes(GtkWindow* parent) : parent_(parent) {}
    void alert(const std::string& message) override;
    bool confirm(const std::string& message) override;

private:
    GtkWindow* parent_;
};

class GtkFileDialogs : public FileChooser {
public:
    explicit GtkFileDialogs(GtkWindow* parent) : parent_(parent) {}
    std::optional<std::filesystem::path> chooseSave(const FileDialogSettings& settings) override;
    std::optional<std::filesystem::path> chooseOpen(const FileDialogSettings& settings) override;

private:
    GtkWindow* parent_;
};

// Tells the user, in a box of its own, why the application cannot start (its data folder cannot be
// written, or is already open). Returns once the box is closed; does nothing without a display.
void showStartRefusal(const std::string& text);

}  // namespace koralis::host
