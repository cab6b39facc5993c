// The stock screen over a shop with years of history: 10,000 products and 100,000 movements in a
// real file. Times the core side of the screen's reads (the product list, the entry history with
// and without a search) and a bulk deletion of 120 history lines with their recomputation.
//
// Run: build/bench_stock   (prints one line per figure; the data lives in a temp folder)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;

namespace {

nlohmann::json invoke(Application& app, const char* command, const nlohmann::json& args) {
    auto outcome = app.invoke(command, args);
    if (!outcome.ok) {
        std::fprintf(stderr, "%s failed: %s\n", command, outcome.error.c_str());
        std::exit(1);
    }
    return outcome.value;
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("koralis-bench-stock-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        Application app(dir);
        const auto fillStart = Clock::now();
        const auto made = fillShop(app.store(), MEDIUM_SHOP);
        std::printf("%s, made in %.1f s\n", describe(MEDIUM_SHOP, made).c_str(),
                    std::chrono::duration<double>(Clock::now() - fillStart).count());

        measure("products read whole (read_records products)", 9,
                [&] { invoke(app, "read_records", {{"table", "products"}}); });
        std::int64_t matches = 0;
        for (const char* search : {"", "samsung", "1.500.000", "2023-03-15", "introuvable"}) {
            const std::string label = std::string("entry history, search \"") + search + "\"";
            measure(label.c_str(), 9, [&] {
                matches = invoke(app, "stock_entry_history", {{"search", search}})["matchCount"];
            });
            std::printf("    %lld matching lines\n", static_cast<long long>(matches));
        }

        // Each round deletes the 120 newest lines still there, as "Supprimer cochés" after
        // ticking the head box would.
        std::vector<std::int64_t> ids;
        measure("bulk deletion of 120 history lines + recomputation", 5, [&] {
            invoke(app, "delete_stock_entries", {{"ids", ids}});
        }, std::nullopt, [&] {
            const auto history = invoke(app, "stock_entry_history", {{"search", ""}});
            ids.assign(history["matchIds"].begin(), history["matchIds"].begin() + 120);
        });
        measure("one product entry (replenishment)", 9, [&] {
            invoke(app, "enter_product", {{"entryDay", "2025-05-23"}, {"name", "iphone 15 pro 256 go noir #17"},
                                          {"quantity", "3"}, {"buyPrice", "1000"},
                                          {"sellPrice", "1500"}, {"unit", "PIECE"}});
        });
    }
    std::filesystem::remove_all(dir);
}
