#pragma once
// The application: the store of one data folder and the command table over it.
//
// Commands run one at a time (the window and the HTTP server may call from several threads). A
// command that yields to later calls (a list's figures) is stopped as soon as another call waits
// for its turn, and answered as superseded: a keystroke's rows never wait behind the figures of the
// search before it. After a command commits, the tables it wrote are announced to the change
// listeners, which the host forwards to the page.
#include <filesystem>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/api/command_table.h"
#include "core/api/errors.h"
#include "core/api/listener_list.h"
#include "core/store/store.h"

namespace koralis {

inline constexpr std::string_view APP_NAME = "ZUZORIZ KORALIS";
inline constexpr std::string_view APP_VERSION = KORALIS_VERSION;

struct CommandOutcome {
    bool ok = false;
    nlohmann::json value;      // the result when ok
    ErrorKind kind = ErrorKind::Internal;
    std::string error;         // the text to show when not ok
};

class Application {
public:
    // Opens (creating or upgrading) koralis.db in `dataDir`.
    explicit Application(const std::filesystem::path& dataDir);
    ~Application();

    // Runs one command. Failures are answered, never thrown: a UserError keeps its French text,
    // an ArgumentError its explanation, anything else is written as one line to stderr and
    // answered with a generic internal text.
    CommandOutcome invoke(std::string_view command, const nlohmann::json& args);

    // Runs one command beside the others, answered the same way, without holding the store: for
    // the host's commands that wait on the user (a box, a file dialog), so that the page's other
    // calls are answered while the box is open. Such a command takes `exclusive` itself around
    // what it reads or writes of the store.
    CommandOutcome invokeAlongside(std::string_view command, const nlohmann::json& args);

    // Runs `work` while no command runs: for work on the store that happens outside a command,
    // such as a backup streamed to a browser or an upload restored as it arrives.
    template <class Work>
    decltype(auto) exclusive(Work&& work) {
        const auto lock = takeTurn();
        return work();
    }

    CommandTable& commands() { return commands_; }
    Store& store() { return *store_; }
    const std::filesystem::path& dataFile() const { return dataFile_; }

    using ChangeListener = std::function<void(const std::vector<std::string>& tables)>;
    // Called after each committed write with the tables it changed (on the committing thread).
    int addChangeListener(ChangeListener listener) { return changeListeners_.add(std::move(listener)); }
    void removeChangeListener(int id) { changeListeners_.remove(id); }

    // A call the host has taken in and queued for later (the window's command thread), counted
    // until it starts among the calls that a running command yielding to later calls gives way
    // to, as one waiting here for its turn is. Dropping the token ends the count.
    class QueuedCall {
    public:
        explicit QueuedCall(std::atomic<int>& waiting) : waiting_(waiting) { ++waiting_; }
        ~QueuedCall() { --waiting_; }
        QueuedCall(const QueuedCall&) = delete;
        QueuedCall& operator=(const QueuedCall&) = delete;

    private:
        std::atomic<int>& waiting_;
    };
    // Nothing for a command that yields itself (two lists' figures would stop each other).
    std::shared_ptr<QueuedCall> queueCall(std::string_view command);

    // How far a long piece of work has gone (a restore), for the page's progress line:
    // {work, done, total}. Called on the working thread while the work runs.
    using ProgressListener = std::function<void(const nlohmann::json& progress)>;
    int addProgressListener(ProgressListener listener) { return progressListeners_.add(std::move(listener)); }
    void removeProgressListener(int id) { progressListeners_.remove(id); }
    void reportProgress(std::string_view work, std::int64_t done, std::int64_t total);

private:
    // Waits for the running command to end, counted meanwhile among the calls that a command
    // yielding to later calls gives way to (unless this one `yields` too).
    std::unique_lock<std::recursive_mutex> takeTurn(bool yields = false);
    // Runs `command` and turns its failure into an answer; a command that `yields` to later calls
    // and was stopped for one is answered as superseded.
    CommandOutcome answer(std::string_view command, const nlohmann::json& args, bool yields);

    std::filesystem::path dataFile_;
    std::unique_ptr<Store> store_;
    CommandTable commands_;
    std::recursive_mutex commandMutex_;
    std::atomic<int> waitingCalls_ = 0;
    ListenerList<ChangeListener> changeListeners_;
    ListenerList<ProgressListener> progressListeners_;
};

}  // namespace koralis
