// The slowest writes of a busy day on the large shop of bench/common/shop_data.h: 2,000 product
// entries and 2,000 sales of three lines, one after the other with no pause (the shop is never
// quiet), through the real commands at synchronous = FULL. Each write's time is kept; the figures
// are the median, the 99.9th percentile and the slowest write, of each kind and of all together,
// and the ten slowest writes with the log's length around them.
//
// Turns on copies of the same file, in one run (the machine is shared: compare the turns, not the
// figures with another run):
//   store           — the store as the application opens it: the log copied and the search
//                     indexes merged in the background (core/store/background_upkeep.h);
//   copy-at-commit  — both done inside the commits, as SQLite does by itself (what the store did
//                     before): the automatic checkpoint every 1,000 pages, the indexes' own merging;
//   no-copy         — the log never copied back (what the writes cost by themselves).
//
// Run: build/bench/bench_write_pauses [--writes N] [--shop FILE] [--turns store,no-copy]
//   (--shop copies a large shop made before instead of making one; temp folders)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr double P999_GOAL_MS = 25;
constexpr double MAX_GOAL_MS = 100;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double quantile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

double logMb(const fs::path& dir) {
    std::error_code error;
    const auto size = fs::file_size(dir / "koralis.db-wal", error);
    return error ? 0 : static_cast<double>(size) / (1 << 20);
}

nlohmann::json entry(int n) {
    return {{"entryDay", "2025-05-23"},
            {"name", "Redmi Note 13 Pro 256 Go banc " + std::to_string(n)},
            {"serialNumber", "35" + std::to_string(1000000000000 + n)},
            {"quantity", "3"},
            {"buyPrice", "820000"},
            {"sellPrice", "990000"},
            {"category", "Téléphones portables"},
            {"unit", "PIECE"}};
}

// A copy of the shop is written to the disk before its turn starts: otherwise the turn's first sync
// of the data file waits for the whole gigabyte.
void syncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

struct Write {
    double ms;
    const char* kind;
    int n;
    double logBeforeMb, logAfterMb;
};

void runTurn(const std::string& turn, const fs::path& dir, int writes) {
    Application app(dir);
    std::stringstream parts(turn);
    for (std::string part; std::getline(parts, part, '+');) {
        if (part == "no-copy") app.store().db().exec("PRAGMA wal_autocheckpoint = 0");
        if (part == "copy-at-commit") {
            // Once the upkeep has looked at the file, SQLite's own hook replaces its own: it
            // hears no commit from then on.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            app.store().db().exec("PRAGMA wal_autocheckpoint = 1000");
            part = "fts:automerge=4";
        }
        if (part.starts_with("fts:")) {
            const auto eq = part.find('=');
            Statement tables(app.store().db().handle(),
                             "SELECT name FROM sqlite_master WHERE sql LIKE '%USING fts5(%'");
            std::vector<std::string> names;
            while (tables.step()) names.push_back(tables.text(0));
            for (const auto& name : names) {
                app.store().db().exec("INSERT INTO \"" + name + "\"(\"" + name + "\", rank) VALUES('" +
                                      part.substr(4, eq - 4) + "', " + part.substr(eq + 1) + ")");
            }
        }
    }
    nlohmann::json sale{{"lines", nlohmann::json::array()}, {"paymentMethod", "ESPECE"}, {"isCredit", false}};
    for (int i = 0; i < 3; ++i) {
        auto made = entry(-1 - i);
        made["quantity"] = "1000000";
        sale["lines"].push_back({{"productId", runOrExit(app, "enter_product", made)["productId"]}, {"quantity", 1}});
    }
    std::vector<Write> all;
    double largestLog = 0;
    for (int n = 0; n < writes; ++n) {
        for (const char* kind : {"enter_product", "validate_sale"}) {
            const double before = logMb(dir);
            const auto start = Clock::now();
            runOrExit(app, kind, kind[0] == 'e' ? entry(n) : sale);
            const double ms = msSince(start);
            const double after = logMb(dir);
            largestLog = std::max(largestLog, after);
            all.push_back({ms, kind, n, before, after});
        }
    }
    std::printf("\n%s\n", turn.c_str());
    for (const char* kind : {"enter_product", "validate_sale", "all writes"}) {
        std::vector<double> samples;
        for (const auto& w : all) {
            if (kind[0] == 'a' || std::string(kind) == w.kind) samples.push_back(w.ms);
        }
        const std::string what = std::string("  ") + kind + " (" + std::to_string(samples.size()) + ")";
        report(what + ": median", quantile(samples, 0.5), "ms");
        report(what + ": p99.9", quantile(samples, 0.999), "ms", P999_GOAL_MS);
        report(what + ": slowest", quantile(samples, 1.0), "ms", MAX_GOAL_MS);
    }
    report("  largest log file", largestLog, "MiB");
    const auto counts = app.store().upkeepCounts();
    std::printf("  in the background: %lld copies of the log, %lld merge steps; %lld last copies by a write\n",
                static_cast<long long>(counts.copies), static_cast<long long>(counts.mergeSteps),
                static_cast<long long>(counts.lastCopies));
    std::sort(all.begin(), all.end(), [](const Write& a, const Write& b) { return a.ms > b.ms; });
    std::printf("  the ten slowest writes (log before → after):\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(10, all.size()); ++i) {
        std::printf("    %8.1f ms  %-13s #%-5d %7.1f → %7.1f MiB\n", all[i].ms, all[i].kind, all[i].n,
                    all[i].logBeforeMb, all[i].logAfterMb);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int writes = 2000;
    fs::path shop;
    std::string turns = "copy-at-commit,store";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--writes") writes = std::stoi(argv[i + 1]);
        if (arg == "--shop") shop = argv[i + 1];
        if (arg == "--turns") turns = argv[i + 1];
    }
    const auto root = fs::temp_directory_path() / ("koralis-bench-write-pauses-" + std::to_string(std::random_device{}()));
    const auto made = root / "made";
    fs::create_directories(made);
    if (shop.empty()) {
        Application app(made);
        const auto start = Clock::now();
        const auto figures = fillShop(app.store(), LARGE_SHOP);
        std::printf("== %s, made in %.1f s\n", describe(LARGE_SHOP, figures).c_str(), msSince(start) / 1000);
    } else {
        fs::copy_file(shop, made / "koralis.db");
        std::printf("== the shop of %s\n", shop.c_str());
    }
    std::printf("%d product entries and %d sales of 3 lines in turns, no pause between writes\n", writes, writes);
    std::stringstream names(turns);
    for (std::string turn; std::getline(names, turn, ',');) {
        const auto dir = root / turn;
        fs::create_directories(dir);
        fs::copy_file(made / "koralis.db", dir / "koralis.db");
        syncFile(dir / "koralis.db");
        runTurn(turn, dir, writes);
        fs::remove_all(dir);
    }
    fs::remove_all(root);
}
