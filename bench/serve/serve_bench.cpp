// The stock screen over `koralis --serve`, as a browser sees it: from the process start to its
// first answer, the screen's first answer and a keystroke of "iphone 15 pro" measured from send
// to last byte, and the server's memory (PSS) after that workload. The shop is the large one of
// bench/common/shop_data.h, made once in a temp folder (or KORALIS_BENCH_DIR).
//
// Run: build/bench/bench_serve   (it starts build/koralis itself)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/common/measure.h"
#include "bench/common/served_shop.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;

namespace {

void openStockScreen(HttpClient& client) {
    client.invoke("stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
    client.invoke("stock_totals", nlohmann::json::object());
    client.invoke("stock_entry_history", {{"search", ""}});
    client.invoke("custom_unit_names", nlohmann::json::object());
}

}  // namespace

int main() {
    const char* reuse = std::getenv("KORALIS_BENCH_DIR");
    const auto dir = reuse ? std::filesystem::path(reuse)
                           : std::filesystem::temp_directory_path() /
                                 ("koralis-bench-serve-" + std::to_string(std::random_device{}()));
    if (!reuse) {
        std::filesystem::create_directories(dir);
        Application app(dir);
        std::printf("%s\n", describe(LARGE_SHOP, fillShop(app.store(), LARGE_SHOP)).c_str());
    }
    const auto started = Clock::now();
    {
        const ServedShop server(dir);
        HttpClient client(server);
        client.invoke("stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
        report("start of koralis --serve to its first answer (large shop)",
               std::chrono::duration<double, std::milli>(Clock::now() - started).count(), "ms", 300);
        measure("stock screen, first answer over HTTP", 9, [&] { openStockScreen(client); }, 400);
        const std::string typed = "iphone 15 pro";
        double slowest = 0;
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            const auto timing = measure("  keystroke \"" + typed.substr(0, n) + "\" over HTTP", 7, [&] {
                client.invoke("stock_products", {{"search", typed.substr(0, n)}, {"offset", 0}, {"limit", 100}});
            });
            slowest = std::max(slowest, timing.medianMs);
        }
        report("slowest keystroke over HTTP", slowest, "ms", 25);
        report("server memory (PSS) after the stock workload", server.pssMb(), "MB", 300);
    }
    if (!reuse) std::filesystem::remove_all(dir);
}
