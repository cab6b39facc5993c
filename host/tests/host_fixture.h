#pragma once
// An Application on a temp folder with the host commands, where only the dialogs, boxes and
// window are scripted: files are really written and read.
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/api/application.h"
#include "core/store/tests/temp_folder.h"
#include "host/files/host_commands.h"

namespace koralis::host::testing {

using TempDir = koralis::testing::TempFolder;

// Reads in binary mode so the bytes come back exactly as stored, with no newline translation.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream writes the text byte for byte and is closed at the end of the statement, so
// the file is complete before the next line reads it.
inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Answers each dialog with the next scripted choice (nothing = the user cancels) and keeps the
// settings it was opened with.
class ScriptedChooser : public FileChooser {
public:
    std::deque<std::optional<std::filesystem::path>> choices;
    // One entry per dialog opened, in call order, so a test can check the title, filters or name
    // each dialog was given.
    std::vector<FileDialogSettings> saveDialogs, openDialogs;

    std::optional<std::filesystem::path> chooseSave(const FileDialogSettings& settings) override {
        saveDialogs.push_back(settings);
        return next();
    }
    std::optional<std::filesystem::path> chooseOpen(const FileDialogSettings& settings) override {
        openDialogs.push_back(settings);
        return next();
    }

private:
    std::optional<std::filesystem::path> next() {
        // An empty queue throws rather than acting as a cancel, so a dialog the test did not plan
        // for fails it loudly.
        if (choices.empty()) throw std::logic_error("a dialog opened that the test did not expect");
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

// Records every message, alerts and confirms alike, in the order shown; each confirm consumes the
// next queued answer, so a test must queue one answer per expected confirm.
class ScriptedBoxes : public MessageBoxes {
public:
    std::vector<std::string> shown;
    std::deque<bool> answers;
    void alert(const std::string& message) override { shown.push_back(message); }
    bool confirm(const std::string& message) override {
        shown.push_back(message);
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

class ScriptedWindow : public WindowControl {
public:
    bool maximized = false;
    int minimized = 0, closed = 0, drags = 0;
    void minimize() override { ++minimized; }
    // Flips the state and returns the new one: false, then true after the first call, then false
    // again.
    bool toggleMaximize() override { return maximized = !maximized; }
    void close() override { ++closed; }
    // A double press toggles maximize like a title-bar double click and is not counted as a drag:
    // two double presses leave `maximized` false and `drags` at 0.
    void dragWindow(bool doublePress) override {
        if (doublePress) {
            toggleMaximize();
        } else {
            ++drags;
        }
    }
};

// Members are built in declaration order, which this order relies on: `data` exists before `app`
// takes its path, and `window`, `boxes` and `chooser` exist before `services` takes them.
struct HostFixture {
    TempDir data;
    TempDir files;
    Application app{data.path()};
    ScriptedChooser chooser;
    ScriptedBoxes boxes;
    ScriptedWindow window;
    HostServices services{window, boxes, chooser};

    HostFixture() {
        registerHostCommands(app.commands(), services, app);
        // A document command of the shape every core *_document command answers.
        app.commands().add("sample_document", {{"kind", ArgType::String}}, [](const Args& args) {
            const std::string kind = args.text("kind");
            // The kind "refused" throws a user error instead of answering, for tests of how a
            // refusal reaches the page.
            if (kind == "refused") throw UserError("Aucun produit à imprimer.");
            std::vector<std::uint8_t> bytes{0x25, 0x50, 0x44, 0x46, 0x00, 0xff};
            // "jpeg" gives a name with an extension and an image type; any other kind gives a name
            // without an extension and the PDF type.
            return nlohmann::json{{"fileName", kind == "jpeg" ? "iPhone-publicite.jpg" : "stocks-bas-koralis"},
                                  {"mimeType", kind == "jpeg" ? "image/jpeg" : "application/pdf"},
                                  {"bytes", nlohmann::json::binary(bytes)}};
        });
    }

    // Args default to JSON null for commands that take none.
    CommandOutcome invoke(const std::string& command, const nlohmann::json& args = nullptr) {
        return app.invoke(command, args);
    }
};

}  // namespace koralis::host::testing
