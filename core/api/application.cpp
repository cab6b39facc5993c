#include "core/api/application.h"

#include <iostream>

#include "core/api/register_commands.h"
#include "core/store/data_folder.h"
#include "core/store/storage_errors.h"

namespace koralis {
namespace {

std::string internalErrorText(std::string_view command) {
    return "Erreur interne pendant « " + std::string(command) + " ».";
}

}  // namespace

Application::Application(const std::filesystem::path& dataDir)
    : dataFile_(dataDir / DATA_FILE_NAME) {
    store_ = std::make_unique<Store>(dataFile_);
    store_->addListener([this](const std::vector<std::string>& tables) { changeListeners_.tell(tables); });
    registerAllCommands(commands_, *this);
}

Application::~Application() = default;

CommandOutcome Application::invoke(std::string_view command, const nlohmann::json& args) {
    std::lock_guard lock(commandMutex_);
    return answer(command, args);
}

CommandOutcome Application::invokeAlongside(std::string_view command, const nlohmann::json& args) {
    return answer(command, args);
}

CommandOutcome Application::answer(std::string_view command, const nlohmann::json& args) {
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
