#pragma once
// What the host commands need from the desktop: the window, message boxes and file dialogs.
// The GTK backend implements these in host/gtk/; tests replace only the dialogs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace koralis::host {

class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual void minimize() = 0;
    // Maximises a restored window or restores a maximised one; answers the new state.
    virtual bool toggleMaximize() = 0;
    // The same path as the system's close request.
    virtual void close() = 0;
    // Starts moving the window with the press the page just received, or toggles maximise for
    // a double press.
    virtual void dragWindow(bool doublePress) = 0;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal box titled "MESSAGE IMPORTANT" with the information icon and an OK button.
    virtual void alert(const std::string& message) = 0;
    // The same box with Yes and No; true only for Yes.
    virtual bool confirm(const std::string& message) = 0;
};

// The settings of one file dialog.
struct FileDialogSettings {
    std::string title;
    std::string filterName;               // the single file type entry
    std::vector<std::string> extensions;  // its extensions, lower case, without the dot
    std::string defaultExtension;         // added to a typed name that has none
    std::string defaultName;              // empty for an open dialog
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path chosen, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> chooseSave(const FileDialogSettings& settings) = 0;
    virtual std::optional<std::filesystem::path> chooseOpen(const FileDialogSettings& settings) = 0;
};

struct HostServices {
    WindowControl& window;
    MessageBoxes& boxes;
    FileChooser& files;
};

}  // namespace koralis::host
