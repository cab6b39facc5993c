#pragma once
// A shop in a fresh temporary folder, driven through its commands as the page drives it, with the
// tables each committed command announced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/api/application.h"
#include "core/store/tests/temp_folder.h"

namespace koralis::testing {

class AppTest : public ::testing::Test {
protected:
    AppTest() : app_(std::make_unique<Application>(folder_.path())) {
        app_->addChangeListener(
            [this](const std::vector<std::string>& tables) { announced_.push_back(tables); });
    }

    Application& app() { return *app_; }
    Store& store() { return app_->store(); }

    // Runs a command that must succeed and answers its value.
    nlohmann::json run(std::string_view command,
                       const nlohmann::json& args = nlohmann::json::object()) {
        const auto outcome = app_->invoke(command, args);
        EXPECT_TRUE(outcome.ok) << command << ": " << outcome.error;
        return outcome.value;
    }

    // Runs a command that must be refused with a text for the user; answers that text.
    std::string refusal(std::string_view command, const nlohmann::json& args) {
        const auto outcome = app_->invoke(command, args);
        EXPECT_FALSE(outcome.ok) << command << " was accepted";
        EXPECT_EQ(outcome.kind, ErrorKind::User) << outcome.error;
        return outcome.error;
    }

    TempFolder folder_;
    std::unique_ptr<Application> app_;
    std::vector<std::vector<std::string>> announced_;
};

}  // namespace koralis::testing
