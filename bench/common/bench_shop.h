#pragma once
// A benchmark's shop: a real koralis.db in a fresh temporary folder, filled by fillShop (the line
// describing it is printed with the time it took), and its commands run as the page runs them.
// The folder goes with the shop.
//
//   BenchShop shop("stock", MEDIUM_SHOP);
//   measure("entry history", 9, [&] { shop.run("stock_entry_history", {{"search", ""}}); });
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bench/common/shop_data.h"
#include "core/api/application.h"

namespace koralis::bench {

// Runs a command that must succeed: a failure ends the benchmark with its message.
nlohmann::json runOrExit(Application& app, std::string_view command,
                         const nlohmann::json& args = nlohmann::json::object());

class BenchShop {
  public:
    BenchShop(const std::string& name, const ShopSize& size);
    ~BenchShop();
    BenchShop(const BenchShop&) = delete;
    BenchShop& operator=(const BenchShop&) = delete;

    Application& app() { return *app_; }
    const ShopFigures& figures() const { return figures_; }

    nlohmann::json run(std::string_view command, const nlohmann::json& args) { return runOrExit(*app_, command, args); }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<Application> app_;
    ShopFigures figures_;
};

}  // namespace koralis::bench
