#include "bench/stock/list_searches.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"

namespace koralis::bench {
namespace {

// One growing list's search as its screen asks for it: the command that answers a keystroke (the
// rows in view), and, when the screen shows figures over every match that come apart from the rows,
// the command that answers them.
struct ListSearch {
    const char* list;
    const char* rowsCommand;
    nlohmann::json rowsArgs;      // without the search
    const char* figuresCommand;   // nullptr when the rows' answer carries the figures
    nlohmann::json figuresArgs;   // without the search
    std::vector<const char*> texts;
};

nlohmann::json withSearch(nlohmann::json args, const std::string& search) {
    args["search"] = search;
    return args;
}

// The text the audit timed, typed in the lists of products.
const std::vector<const char*> TYPED{"iphone 15 pro"};

std::vector<ListSearch> listSearches() {
    const nlohmann::json window{{"offset", 0}, {"limit", 100}};
    nlohmann::json journal = window;
    journal["period"] = "all";
    return {
        {"entry history", "stock_entry_history", nlohmann::json::object(), "stock_entry_figures",
         nlohmann::json::object(), {"iphone 15 pro", "2023"}},
        {"product list", "stock_products", window, nullptr, {}, TYPED},
        {"automatic inventory", "inventory_products", window, "inventory_figures", nlohmann::json::object(), TYPED},
        {"point of sale products", "pos_products", window, "pos_product_figures", nlohmann::json::object(), TYPED},
        {"sales history", "sales_history", nlohmann::json::object(), nullptr, {}, {"mobile money"}},
        {"ledger journal", "ledger_journal", journal, "ledger_journal_figures", {{"period", "all"}}, {"vente #12"}},
        {"contacts", "contacts_list", window, nullptr, {}, {"rakoto"}},
        {"manual counts", "manual_counts", window, nullptr, {}, TYPED},
        {"product sheets", "product_sheets", window, nullptr, {}, TYPED},
    };
}

// The next keystroke asked while the figures of the text before it still run: how long its rows
// take to come back. The figures are asked on their own thread, as the page's connections do.
double rowsBehindFigures(Application& app, const ListSearch& search, const std::string& before, const std::string& typed) {
    auto figures = std::async(std::launch::async, [&] {
        app.invoke(search.figuresCommand, withSearch(search.figuresArgs, before));
    });
    // Long enough for the figures to be under way, well short of their end.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = std::chrono::steady_clock::now();
    runOrExit(app, search.rowsCommand, withSearch(search.rowsArgs, typed));
    const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    figures.get();
    return waited;
}

}  // namespace

void measureListSearches(Application& app, const std::function<bool(const char*)>& known, double goalMs) {
    std::printf("\n-- every growing list's search, typed one letter at a time (median of 3 per prefix)\n");
    for (const auto& search : listSearches()) {
        if (!known(search.rowsCommand)) continue;
        // A command the build does not have yet answers its figures with the rows.
        const bool figuresApart = search.figuresCommand && known(search.figuresCommand);
        for (const std::string typed : search.texts) {
            double slowest = 0, slowestCpu = 0, slowestFigures = 0, slowestBehind = 0;
            std::string slowestPrefix;
            for (std::size_t n = 1; n <= typed.size(); ++n) {
                // A keystroke never ends inside a letter's bytes.
                if ((static_cast<unsigned char>(typed[n - 1]) & 0xC0) == 0x80 ||
                    (n < typed.size() && (static_cast<unsigned char>(typed[n]) & 0xC0) == 0x80))
                    continue;
                const std::string prefix = typed.substr(0, n);
                const auto rows = measure(
                    std::string("    ") + search.list + " \"" + prefix + "\"", 3,
                    [&] { runOrExit(app, search.rowsCommand, withSearch(search.rowsArgs, prefix)); });
                if (rows.medianMs > slowest) {
                    slowest = rows.medianMs;
                    slowestPrefix = prefix;
                }
                slowestCpu = std::max(slowestCpu, rows.cpuMs);
                if (figuresApart) {
                    const auto figures = measure(
                        std::string("      its count and totals"), 1,
                        [&] { runOrExit(app, search.figuresCommand, withSearch(search.figuresArgs, prefix)); });
                    slowestFigures = std::max(slowestFigures, figures.medianMs);
                    if (n > 1) {
                        const double behind = rowsBehindFigures(app, search, typed.substr(0, n - 1), prefix);
                        std::printf("      asked while the figures of the text before it run: %.2f ms\n", behind);
                        slowestBehind = std::max(slowestBehind, behind);
                    }
                }
            }
            report(std::string(search.list) + ", slowest keystroke of \"" + typed + "\" (\"" + slowestPrefix + "\")",
                   slowest, "ms", goalMs);
            // The processor time is the steadier figure when other work shares the machine.
            report(std::string(search.list) + ", its slowest processor time", slowestCpu, "ms");
            if (figuresApart) {
                report(std::string(search.list) + ", its slowest count and totals", slowestFigures, "ms");
                report(std::string(search.list) + ", a keystroke's rows asked while the figures before it run",
                       slowestBehind, "ms", goalMs);
            }
        }
    }
}

}  // namespace koralis::bench
