// The dashboard and the accounting journal over shops with years of history
// (bench/common/shop_data.h): the medium shop (10,000 products, 100,000 movements, 40,000 sales,
// 50,000 ledger entries) and the large one (100,000 products, 1,000,000 movements, 200,000 sales,
// 250,000 ledger entries), each in a real file. Through the commands the page calls, it times
// every dashboard figure apart and the whole opening, the stock value 90 days back, the journal's
// first answer and a keystroke of its search, and the journal PDF of 5,000 rows.
//
// Run: build/bench/bench_dashboard [medium|large]   (both by default)
#include <cstdio>
#include <string>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "core/documents/accounting_reports.h"
#include "core/money/ledger_journal.h"

using namespace koralis;
using namespace koralis::bench;

namespace {

struct Goals {
    double openingMs;
    std::optional<double> journalFirstMs;
};

constexpr double JOURNAL_PDF_GOAL_MS = 130;
constexpr std::int64_t DAY_MS = 86'400'000;

std::string dayBefore(const ShopFigures& figures, int days) { return utcDayText(Instant{figures.end.ms - days * DAY_MS}); }

void run(const ShopSize& size, const Goals& goals) {
    BenchShop shop("dashboard", size);
    const std::string today = utcDayText(shop.figures().end);
    const nlohmann::json period{{"start", today}, {"end", today}};
    // What the dashboard asks when it opens: every card at today, the recent sales, the low stocks.
    const std::pair<const char*, nlohmann::json> opening[] = {
        {"dashboard_day", {{"day", today}}},
        {"dashboard_sales", period},
        {"dashboard_sales", period},
        {"dashboard_stock_value", {{"day", today}}},
        {"dashboard_customer_debts", period},
        {"dashboard_recent_sales", nlohmann::json::object()},
        {"low_stock_products", {{"offset", 0}, {"limit", 100}}},
    };
    measure("dashboard, whole opening", 9, [&] {
        for (const auto& [command, args] : opening) shop.run(command, args);
    }, goals.openingMs);
    for (const auto& [command, args] : opening) {
        measure(std::string("  of which ") + command, 7, [&] { shop.run(command, args); });
    }
    std::printf("      %lld products in low stock\n",
                static_cast<long long>(shop.run("low_stock_products", nlohmann::json::object())["matchCount"]));
    measure("  sales over the last 365 days", 5, [&] {
        shop.run("dashboard_sales", {{"start", dayBefore(shop.figures(), 365)}, {"end", today}});
    });
    measure("  stock value at 90 days back", 5, [&] { shop.run("dashboard_stock_value", {{"day", dayBefore(shop.figures(), 90)}}); });

    measure("journal, first answer (Jour)", 9, [&] {
        shop.run("ledger_journal", {{"period", "daily"}, {"search", ""}, {"offset", 0}, {"limit", 100}});
    }, goals.journalFirstMs);
    for (const char* period : {"weekly", "monthly", "all"}) {
        measure(std::string("  journal, ") + period, 7, [&] {
            shop.run("ledger_journal", {{"period", period}, {"search", ""}, {"offset", 0}, {"limit", 100}});
        });
    }
    const std::string typed = "vente";
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        const std::string prefix = typed.substr(0, n);
        measure("  keystroke \"" + prefix + "\" (Tout)", 7, [&] {
            shop.run("ledger_journal", {{"period", "all"}, {"search", prefix}, {"offset", 0}, {"limit", 100}});
        });
        const std::int64_t matches = shop.run("ledger_journal_figures", {{"period", "all"}, {"search", prefix}})["matchCount"];
        std::printf("      %lld matching entries\n", static_cast<long long>(matches));
    }
    for (const char* search : {"1.500", "transport", "2024-", "introuvable"}) {
        measure(std::string("  search \"") + search + "\" (Tout)", 7, [&] {
            shop.run("ledger_journal", {{"period", "all"}, {"search", search}, {"offset", 0}, {"limit", 100}});
        });
    }

    // The journal PDF of 5,000 rows: the newest 5,000 entries of the ledger, read and composed as
    // journal_document composes the rows the screen shows.
    const JournalFilter all{JournalPeriod::All, "", nowInstant()};
    measure("journal PDF of 5,000 rows", 5, [&] {
        const auto lines = journalLines(shop.app().store(), all, 5000);
        renderJournal(lines, journalFigures(shop.app().store(), all), all.period, all.search);
    }, JOURNAL_PDF_GOAL_MS);
    std::int64_t monthRows = 0;
    measure("  journal_document, Mois", 5, [&] {
        monthRows = shop.run("ledger_journal_figures", {{"period", "monthly"}, {"search", ""}})["matchCount"];
        shop.run("journal_document", {{"period", "monthly"}, {"search", ""}});
    });
    std::printf("      %lld entries this month\n", static_cast<long long>(monthRows));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "medium") run(MEDIUM_SHOP, {110, 50});
    if (only.empty() || only == "large") run(LARGE_SHOP, {1300, std::nullopt});
}
