// A keystroke over `koralis --serve`, as a browser sees it: the entry history's search typed
// letter by letter, each timed from the request's send to its answer's last byte over one
// kept-alive connection, beside the same search inside the process (the core alone: the rest is
// the way there). Also the start to a first answer, the stock screen's first answer and the
// server's memory (PSS) after the workload.
//
// Run: build/bench/bench_serve [medium|large] [KORALIS_BINARY ...]
// With several binaries (an older build, then this one, say) each serves its own copy of the shop
// and the keystrokes go to them in turns, so that their figures come from the same sitting of a
// shared machine. The shop is made once in a temp folder (or in KORALIS_BENCH_DIR, kept there
// for the next run and for bench/serve/page_keystroke.mjs, which times the page's own invoke).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "bench/common/served_shop.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"
#include "core/store/data_folder.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// A search the user types into the entry history, one request per letter.
const std::string TYPED = "iphone 15 pro";
// Passes over every letter of TYPED: 13 × 15 keystrokes per server.
constexpr int PASSES = 15;
// What the whole exchange may cost, as the page sees it.
constexpr double KEYSTROKE_GOAL_MS = 5;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void openStockScreen(HttpClient& client) {
    client.invoke("stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
    client.invoke("stock_totals", nlohmann::json::object());
    client.invoke("stock_entry_history", {{"search", ""}});
    client.invoke("custom_unit_names", nlohmann::json::object());
}

nlohmann::json keystroke(std::size_t letters) { return {{"search", TYPED.substr(0, letters)}}; }

void printKeystrokes(const std::string& what, std::vector<double> samples, bool againstTheGoal = false) {
    std::sort(samples.begin(), samples.end());
    std::printf("%-58s median %6.2f ms  min %6.2f  p95 %6.2f  max %6.2f  (%zu keystrokes)\n", what.c_str(),
                samples[samples.size() / 2], samples.front(), samples[samples.size() * 95 / 100], samples.back(),
                samples.size());
    if (againstTheGoal) report("  the keystroke as the page waits for it (median)", samples[samples.size() / 2], "ms", KEYSTROKE_GOAL_MS);
}

const ShopSize& sizeNamed(const std::string& name) {
    return name == "large" ? LARGE_SHOP : name == "small" ? SMALL_SHOP : MEDIUM_SHOP;
}

}  // namespace

int main(int argc, char** argv) {
    const ShopSize& size = sizeNamed(argc > 1 ? argv[1] : "medium");
    std::vector<fs::path> binaries;
    for (int i = 2; i < argc; ++i) binaries.push_back(fs::absolute(argv[i]));
    if (binaries.empty()) binaries.push_back(koralisBinary());

    const char* reuse = std::getenv("KORALIS_BENCH_DIR");
    const fs::path dir = reuse ? fs::path(reuse)
                               : fs::temp_directory_path() /
                                     ("koralis-bench-serve-" + std::to_string(std::random_device{}()));
    if (!fs::exists(dir / DATA_FILE_NAME)) {
        fs::create_directories(dir);
        Application app(dir);
        std::printf("%s\n", describe(size, fillShop(app.store(), size)).c_str());
    }
    {
        // The core alone, in this process, before any server holds the folder.
        // Its processor time is the steadier figure on a shared machine.
        Application app(dir);
        std::printf("entry history keystroke, the core alone (%s shop)\n", size.name);
        for (std::size_t n = 1; n <= TYPED.size(); ++n) {
            measure("  \"" + TYPED.substr(0, n) + "\"", PASSES, [&] { runOrExit(app, "stock_entry_history", keystroke(n)); });
        }
    }
    // Every server beyond the first serves a copy: one folder is one process's.
    std::vector<fs::path> folders{dir};
    for (std::size_t i = 1; i < binaries.size(); ++i) {
        folders.push_back(dir.string() + "-copy" + std::to_string(i));
        fs::remove_all(folders.back());
        fs::copy(dir, folders.back(), fs::copy_options::recursive);
    }
    {
        std::vector<std::unique_ptr<ServedShop>> servers;
        std::vector<std::unique_ptr<HttpClient>> clients;
        for (std::size_t i = 0; i < binaries.size(); ++i) {
            const auto started = Clock::now();
            servers.push_back(std::make_unique<ServedShop>(folders[i], binaries[i]));
            clients.push_back(std::make_unique<HttpClient>(*servers.back()));
            openStockScreen(*clients.back());
            report(binaries[i].string() + ": start to the stock screen's first answers", msSince(started), "ms");
        }
        std::vector<std::vector<double>> samples(binaries.size());
        std::vector<std::vector<double>> wayThere(binaries.size());
        std::vector<double> serverCpu(binaries.size());
        for (std::size_t i = 0; i < binaries.size(); ++i) serverCpu[i] = -servers[i]->cpuMs();
        for (int pass = 0; pass < PASSES; ++pass) {
            for (std::size_t n = 1; n <= TYPED.size(); ++n) {
                for (std::size_t i = 0; i < binaries.size(); ++i) {
                    const auto start = Clock::now();
                    clients[i]->invokeText("stock_entry_history", keystroke(n));
                    samples[i].push_back(msSince(start));
                }
            }
        }
        for (std::size_t i = 0; i < binaries.size(); ++i) serverCpu[i] += servers[i]->cpuMs();
        // The way there alone: a command that does next to nothing.
        for (int round = 0; round < PASSES * static_cast<int>(TYPED.size()); ++round) {
            for (std::size_t i = 0; i < binaries.size(); ++i) {
                const auto start = Clock::now();
                clients[i]->invokeText("app_info");
                wayThere[i].push_back(msSince(start));
            }
        }
        for (std::size_t i = 0; i < binaries.size(); ++i) {
            std::printf("%s\n", binaries[i].string().c_str());
            printKeystrokes("entry history keystroke over HTTP, send to last byte", samples[i], true);
            report("  server processor time per keystroke", serverCpu[i] / static_cast<double>(samples[i].size()), "ms");
            printKeystrokes("the way there alone: app_info over HTTP", wayThere[i]);
            measure("  stock screen, first answers over HTTP", 9, [&] { openStockScreen(*clients[i]); }, 400);
            report("  server memory (PSS) after the workload", servers[i]->pssMb(), "MB", 300);
        }
    }
    for (std::size_t i = 1; i < folders.size(); ++i) fs::remove_all(folders[i]);
    if (!reuse) fs::remove_all(dir);
}
