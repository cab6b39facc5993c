// The stock screen over shops with years of history (bench/common/shop_data.h): the medium shop
// (10,000 products, 100,000 movements) and the large one (100,000 products, 1,000,000 movements),
// each in a real file. Through the commands the page calls, it times the screen's first answer
// (the product window with its count and totals, the entry history, the free unit names), a
// keystroke of "iphone 15 pro" in the product search (every prefix), a product entry, the start
// of a process on the file up to its first answer, and the memory these leave. At the large size,
// a keystroke in every growing list's search (bench/stock/list_searches.h).
//
// Run: build/bench/bench_stock [medium|large|searches]   (medium and large by default; the data
// lives in a temp folder; "searches" times only the large shop's list searches)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "bench/stock/list_searches.h"
#include "core/api/application.h"

using namespace koralis;
using namespace koralis::bench;

namespace {

struct Goals {
    double firstAnswerMs;
    double keystrokeMs;
    double entryMs;
    double startMs;
    double memoryMb;
    std::optional<double> listKeystrokeMs;  // every growing list's search; timed only when set
};

// What the stock screen asks when it opens.
const std::pair<const char*, nlohmann::json> STOCK_SCREEN_READS[] = {
    {"stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}}},
    {"stock_totals", nlohmann::json::object()},
    {"stock_entry_history", {{"search", ""}}},
    {"custom_unit_names", nlohmann::json::object()},
};

void openStockScreen(Application& app) {
    for (const auto& [command, args] : STOCK_SCREEN_READS) runOrExit(app, command, args);
}

void run(const ShopSize& size, const Goals& goals, bool searchesOnly = false) {
    // KORALIS_BENCH_KEEP keeps the shop's folder (its path is printed); KORALIS_BENCH_DIR runs on
    // a folder kept that way, without making the shop again.
    const char* reuse = std::getenv("KORALIS_BENCH_DIR");
    const auto dir = reuse ? std::filesystem::path(reuse)
                           : std::filesystem::temp_directory_path() /
                                 ("koralis-bench-stock-" + std::string(size.name) + "-" +
                                  std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    if (!reuse) {
        Application app(dir);
        const auto start = std::chrono::steady_clock::now();
        const auto made = fillShop(app.store(), size);
        std::printf("\n== %s, made in %.1f s\n", describe(size, made).c_str(),
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (searchesOnly) {
        Application app(dir);
        measureListSearches(app, [&](const char* command) { return app.commands().contains(command); },
                            *goals.listKeystrokeMs);
    } else {
        // A process starting on the shop's file, up to the answer of its first screen.
        resetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        Application app(dir);
        openStockScreen(app);
        report("start on the file, up to the stock screen's first answer",
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), "ms",
               goals.startMs);

        measure("stock screen, first answer", 9, [&] { openStockScreen(app); }, goals.firstAnswerMs);
        for (const auto& [command, args] : STOCK_SCREEN_READS) {
            measure(std::string("  of which ") + command, 5, [&] { runOrExit(app, command, args); });
        }
        const std::string typed = "iphone 15 pro";
        double slowest = 0;
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            const std::string prefix = typed.substr(0, n);
            std::int64_t matches = 0;
            const auto timing = measure("  keystroke \"" + prefix + "\"", 7, [&] {
                matches = runOrExit(app, "stock_products", {{"search", prefix}, {"offset", 0}, {"limit", 100}})
                              ["matchCount"];
            });
            slowest = std::max(slowest, timing.medianMs);
            std::printf("      %lld matching products\n", static_cast<long long>(matches));
        }
        report("stock screen, slowest keystroke of \"iphone 15 pro\"", slowest, "ms", goals.keystrokeMs);
        for (const char* search : {"samsung", "1.500.000", "rupture", "introuvable"}) {
            measure(std::string("  entry history, search \"") + search + "\"", 7,
                    [&] { runOrExit(app, "stock_entry_history", {{"search", search}}); });
        }
        int entry = 0;
        measure("enter_product (a new product)", 9, [&] {
            runOrExit(app, "enter_product", {{"entryDay", "2025-05-23"},
                                          {"name", "Galaxy Z Fold 6 512 Go #bench-" + std::to_string(entry++)},
                                          {"quantity", "1"},
                                          {"buyPrice", "6500000"},
                                          {"sellPrice", "7400000"},
                                          {"unit", "PIECE"}});
        }, goals.entryMs);
        measure("enter_product (a replenishment)", 9, [&] {
            runOrExit(app, "enter_product", {{"entryDay", "2025-05-23"}, {"name", "galaxy z fold 6 512 go #bench-0"},
                                          {"quantity", "2"}, {"buyPrice", "6500000"}, {"sellPrice", "7400000"},
                                          {"unit", "PIECE"}});
        }, goals.entryMs);
        const Memory memory = memoryNow();
        report("memory after the stock workload: peak", memory.peakMb, "MB", goals.memoryMb);
        report("memory after the stock workload: resident now", memory.residentMb, "MB", goals.memoryMb);
        if (goals.listKeystrokeMs) {
            measureListSearches(app, [&](const char* command) { return app.commands().contains(command); },
                                *goals.listKeystrokeMs);
        }
    }
    if (reuse || std::getenv("KORALIS_BENCH_KEEP")) std::printf("kept %s\n", dir.c_str());
    else std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const Goals large{400, 25, 2, 300, 300, 25};
    if (only.empty() || only == "medium") run(MEDIUM_SHOP, {60, 5, 2, 300, 300, std::nullopt});
    if (only.empty() || only == "large") run(LARGE_SHOP, large);
    if (only == "searches") run(LARGE_SHOP, large, true);
}
