#include "core/api/application.h"

#include <iostream>
#include <optional>

#include <sqlite3.h>

#include "core/api/register_commands.h"
#include "core/store/data_folder.h"
#include "core/store/storage_errors.h"

namespace koralis {
namespace {

std::string internalErrorText(std::string_view command) {
    return "Erreur interne pendant « " + std::string(command) + " ».";
}

// While a command that yields to later calls runs, SQLite asks every thousand steps whether a call
// waits, and stops the statement if one does (SQLITE_INTERRUPT). Inside a transaction it never
// stops: only reads outside any write give way.
class YieldToLaterCalls {
public:
    YieldToLaterCalls(sqlite3* db, const std::atomic<int>& waitingCalls) : db_(db), waitingCalls_(waitingCalls) {
        sqlite3_progress_handler(db_, STEPS_BETWEEN_LOOKS, &YieldToLaterCalls::look, this);
    }
    ~YieldToLaterCalls() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    YieldToLaterCalls(const YieldToLaterCalls&) = delete;
    YieldToLaterCalls& operator=(const YieldToLaterCalls&) = delete;

private:
    static constexpr int STEPS_BETWEEN_LOOKS = 1000;

    static int look(void* context) {
        const auto* self = static_cast<const YieldToLaterCalls*>(context);
        return self->waitingCalls_.load() > 0 && sqlite3_get_autocommit(self->db_) ? 1 : 0;
    }

    sqlite3* db_;
    const std::atomic<int>& waitingCalls_;
};

bool interrupted(const DatabaseError& e) { return (e.code() & 0xff) == SQLITE_INTERRUPT; }

// A statement stopped halfway still holds its read of the file: end them all, so that the next
// command reads what the file holds then.
void endStoppedStatements(sqlite3* db) {
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement; statement = sqlite3_next_stmt(db, statement)) {
        if (sqlite3_stmt_busy(statement)) sqlite3_reset(statement);
    }
}

}  // namespace

Application::Application(const std::filesystem::path& dataDir)
    : dataFile_(dataDir / DATA_FILE_NAME) {
    store_ = std::make_unique<Store>(dataFile_);
    store_->addListener([this](const std::vector<std::string>& tables) { changeListeners_.tell(tables); });
    registerAllCommands(commands_, *this);
}

Application::~Application() = default;

std::unique_lock<std::recursive_mutex> Application::takeTurn(bool yields) {
    // A call that yields is not waited for by one that yields too: two lists' figures asked in
    // turn would otherwise stop each other without end.
    if (yields) return std::unique_lock(commandMutex_);
    ++waitingCalls_;
    std::unique_lock lock(commandMutex_);
    --waitingCalls_;
    return lock;
}

CommandOutcome Application::invoke(std::string_view command, const nlohmann::json& args) {
    const bool yields = commands_.yieldsToLaterCalls(command);
    const auto lock = takeTurn(yields);
    std::optional<YieldToLaterCalls> yielding;
    if (yields) yielding.emplace(store_->db().handle(), waitingCalls_);
    return answer(command, args, yields);
}

std::shared_ptr<Application::QueuedCall> Application::queueCall(std::string_view command) {
    if (commands_.yieldsToLaterCalls(command)) return nullptr;
    return std::make_shared<QueuedCall>(waitingCalls_);
}

CommandOutcome Application::invokeAlongside(std::string_view command, const nlohmann::json& args) {
    return answer(command, args, false);
}

CommandOutcome Application::answer(std::string_view command, const nlohmann::json& args, bool yields) {
    try {
        return CommandOutcome{true, commands_.run(command, args), ErrorKind::Internal, {}};
    } catch (const UserError& e) {
        return CommandOutcome{false, nullptr, ErrorKind::User, e.what()};
    } catch (const ArgumentError& e) {
        std::cerr << "koralis: " << e.what() << std::endl;
        return CommandOutcome{false, nullptr, ErrorKind::Argument, e.what()};
    } catch (const FileError& e) {
        std::cerr << "koralis: " << command << " failed: " << e.what() << std::endl;
        return CommandOutcome{false, nullptr, ErrorKind::Internal, e.what()};
    } catch (const DatabaseError& e) {
        if (yields && interrupted(e)) {
            endStoppedStatements(store_->db().handle());
            return CommandOutcome{false, nullptr, ErrorKind::Superseded, "superseded"};
        }
        std::cerr << "koralis: " << command << " failed: " << e.what() << std::endl;
        // The disk or the file refused the write: the user can act on that, so they read why.
        if (auto message = storageFailureMessage(e, dataFile_)) {
            return CommandOutcome{false, nullptr, ErrorKind::User, std::move(*message)};
        }
        return CommandOutcome{false, nullptr, ErrorKind::Internal, internalErrorText(command)};
    } catch (const std::exception& e) {
        std::cerr << "koralis: " << command << " failed: " << e.what() << std::endl;
        return CommandOutcome{false, nullptr, ErrorKind::Internal, internalErrorText(command)};
    }
}

void Application::reportProgress(std::string_view work, std::int64_t done, std::int64_t total) {
    progressListeners_.tell(nlohmann::json{{"work", work}, {"done", done}, {"total", total}});
}

}  // namespace koralis
