/*
 * Owns a benchmark's shop. Construction makes a uniquely named temporary folder, opens an
 * Application there and fills it through fillShop while timing it. Destruction ends the
 * application and then deletes the folder. runOrExit reports a failed command on stderr and ends
 * the process with status 1.
 */
#include "bench/common/bench_shop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace koralis::bench {

BenchShop::BenchShop(const std::string& name, const ShopSize& size)
    : folder_(std::filesystem::temp_directory_path() /
              ("koralis-bench-" + name + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(folder_);
    app_ = std::make_unique<Application>(folder_);
    const auto start = std::chrono::steady_clock::now();
    figures_ = fillShop(app_->store(), size);
    std::printf("%s, made in %.1f s\n", describe(size, figures_).c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

BenchShop::~BenchShop() {
    // Resetting first ends the Application before remove_all deletes the folder it was opened on.
    app_.reset();
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a folder that can't be removed
    // is left where it is.
    std::filesystem::remove_all(folder_, ignored);
}

nlohmann::json runOrExit(Application& app, std::string_view command, const nlohmann::json& args) {
    auto outcome = app.invoke(command, args);
    if (!outcome.ok) {
        std::fprintf(stderr, "%.*s failed: %s\n", static_cast<int>(command.size()), command.data(),
                     outcome.error.c_str());
        std::exit(1);
    }
    return std::move(outcome.value);
}

}  // namespace koralis::bench
