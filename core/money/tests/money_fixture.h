#pragma once
// An Application over a fresh data folder, removed afterwards, and the tables each command
// announced as changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/api/application.h"

namespace koralis::testing {

class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("koralis-money-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        app_ = std::make_unique<Application>(folder_);
        app_->addChangeListener([this](const std::vector<std::string>& tables) {
            announced_.push_back(tables);
        });
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(folder_);
    }

    Application& app() { return *app_; }
    Store& store() { return app_->store(); }

    // Runs a command that must succeed and answers its value.
    nlohmann::json run(std::string_view command, const nlohmann::json& args = nlohmann::json::object()) {
        auto outcome = app_->invoke(command, args);
        EXPECT_TRUE(outcome.ok) << command << ": " << outcome.error;
        return outcome.value;
    }

    std::vector<std::vector<std::string>> announced_;

private:
    std::filesystem::path folder_;
    std::unique_ptr<Application> app_;
};

}  // namespace koralis::testing
