// The memory of `koralis --serve` through a day on the large shop of bench/common/shop_data.h: the
// shop's backup restored into an empty folder over HTTP, as the browser sends it, then every
// screen's first answers, the dashboard and 500 sales. After each step the server's proportional
// memory (PSS) is printed, and at the end where it lies: the process's own memory (heap and
// threads), the data file's pages read through the map, the shared log index, and the program
// and its libraries.
//
// Run: build/bench/bench_memory [medium]   (it starts build/koralis itself; temp folders)
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "bench/common/measure.h"
#include "bench/common/served_shop.h"
#include "bench/common/shop_data.h"
#include "core/admin/backup_writer.h"
#include "core/api/application.h"
#include "core/common/dates.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// Passed to report as the goal for the final server PSS figure, in MB.
constexpr double PSS_GOAL_MB = 300;
// Number of validate_sale calls made by sell; the "500 sales" labels printed in main are literal
// text and do not follow this value.
constexpr int SALES = 500;

// Gathers the backup in memory: every write is appended to a string the caller owns, which must
// outlive the sink.
class StringSink : public ByteSink {
  public:
    explicit StringSink(std::string& text) : text_(text) {}
    void write(std::string_view bytes) override { text_.append(bytes); }

  private:
    std::string& text_;
};

// Elapsed steady-clock time as fractional seconds, for the "made in" and "restored in" lines.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The server's memory by what it maps, in MB of PSS, from /proc/<pid>/smaps.
std::map<std::string, double> pssByMapping(int pid) {
    // If smaps cannot be opened, the loop reads nothing and an empty map is returned.
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, double> out;
    // kind starts as "?", so a Pss line seen before any mapping header is counted under "?".
    std::string line, kind = "?";
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        // Each Pss line is added to the bucket of the most recent mapping header, converted from
        // kB; for example "Pss: 2048 kB" adds 2.0 MB.
        if (first == "Pss:") {
            double kb = 0;
            words >> kb;
            out[kind] += kb / 1024;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's first line: range, rights, offset, device, inode, then the path if any.
            std::string rights, offset, device, inode, path;
            // Skips the four fixed fields so the rest of the line is the path.
            words >> rights >> offset >> device >> inode;
            // getline takes the whole remainder after leading whitespace, so a path containing
            // spaces stays whole.
            std::getline(words >> std::ws, path);
            // Order matters: "[heap]" must be tested before the generic "[" case. "koralis.db-shm"
            // does not end with "koralis.db", so the data-file and -shm checks never overlap.
            if (path.empty()) kind = "anonymous (heap arenas, large blocks, thread stacks)";
            else if (path == "[heap]") kind = "main heap";
            else if (path.ends_with("koralis.db")) kind = "data file read through the map";
            else if (path.ends_with("koralis.db-shm")) kind = "log index (-shm)";
            else if (path.starts_with("[")) kind = "other " + path;
            else kind = "program and libraries";
        }
    }
    // std::map keeps the buckets sorted by name, which is the order they are printed in.
    return out;
}

void printPss(const ServedShop& server, const char* after) {
    // Prints the server's total PSS under the label "PSS after <step>".
    report(std::string("PSS after ") + after, server.pssMb(), "MB");
}

// What the screens read when they open, as the page asks for them.
void openEveryScreen(HttpClient& client) {
    // Paging window merged into the screens' list requests; update overwrites any offset or limit
    // already in args.
    const nlohmann::json window{{"offset", 0}, {"limit", 100}};
    auto with = [&](nlohmann::json args) {
        args.update(window);
        return args;
    };
    // The screens' opening reads, as listed; some take no window because the page sends them
    // without one.
    client.invoke("stock_products", with({{"search", ""}}));
    client.invoke("stock_totals");
    client.invoke("stock_entry_history", {{"search", ""}});
    client.invoke("custom_unit_names");
    client.invoke("pos_products", with({{"search", ""}}));
    client.invoke("current_shift");
    client.invoke("sales_history", {{"search", ""}});
    client.invoke("contacts_list", with({{"search", ""}}));
    client.invoke("debts_list", with({}));
    client.invoke("debt_groups", with({}));
    client.invoke("overdue_debt_lines");
    client.invoke("ledger_journal", with({{"period", "all"}, {"search", ""}}));
    client.invoke("inventory_products", with({{"search", ""}}));
    client.invoke("manual_counts", with({{"search", ""}}));
    client.invoke("purchase_order_low_stock", {{"search", ""}});
    client.invoke("product_sheets", with({{"search", ""}}));
    client.invoke("read_config");
    client.invoke("list_personnel");
    // A few searches, as the user types them.
    for (const char* typed : {"iphone", "rakoto", "samsung 256"}) {
        // Repeats the list reads with a typed search, as a user narrowing each list would.
        client.invoke("stock_products", with({{"search", typed}}));
        client.invoke("stock_entry_history", {{"search", typed}});
        client.invoke("sales_history", {{"search", typed}});
        client.invoke("contacts_list", with({{"search", typed}}));
    }
}

// Dates are "YYYY-MM-DD" text; the month's range runs from its first day to today.
void openDashboard(HttpClient& client, const std::string& today, const std::string& monthStart) {
    client.invoke("dashboard_day", {{"day", today}});
    client.invoke("dashboard_sales", {{"start", monthStart}, {"end", today}});
    client.invoke("dashboard_customer_debts", {{"start", monthStart}, {"end", today}});
    client.invoke("dashboard_stock_value", {{"day", today}});
    client.invoke("dashboard_recent_sales");
    client.invoke("low_stock_products", {{"offset", 0}, {"limit", 100}});
    client.invoke("overdue_debt_lines");
}

void sell(HttpClient& client) {
    // One cash sale, not on credit, with one of each of the three products made below.
    nlohmann::json sale{{"lines", nlohmann::json::array()}, {"paymentMethod", "ESPECE"}, {"isCredit", false}};
    for (const char* name : {"Galaxy S24 Ultra 512 Go #memoire", "Coque silicone #memoire", "Chargeur 25W #memoire"}) {
        // Stocks each product with a quantity of 1000000 so the SALES sales never run short;
        // enter_product answers with the new productId used in the sale lines.
        const auto made = client.invoke("enter_product", {{"entryDay", "2025-05-23"}, {"name", name}, {"quantity", "1000000"},
                                                          {"buyPrice", "40000"}, {"sellPrice", "55000"},
                                                          {"category", "Téléphones portables"}, {"unit", "PIECE"}});
        sale["lines"].push_back({{"productId", made["productId"]}, {"quantity", 1}});
    }
    // The same request is sent every time, so each sale takes one unit of each product.
    for (int n = 0; n < SALES; ++n) client.invoke("validate_sale", sale);
}

}  // namespace

int main(int argc, char** argv) {
    // Only the exact argument "medium" picks the medium shop; no argument or any other word gives
    // the large one.
    const ShopSize& size = argc > 1 && std::string(argv[1]) == "medium" ? MEDIUM_SHOP : LARGE_SHOP;
    // A random suffix keeps concurrent or leftover runs from sharing a folder.
    const auto root = fs::temp_directory_path() / ("koralis-bench-memory-" + std::to_string(std::random_device{}()));
    const auto source = root / "source", served = root / "served";
    fs::create_directories(source);
    fs::create_directories(served);

    std::string backup;
    ShopFigures made;
    {
        // The Application lives in this block so its store is destroyed before the source folder
        // is removed.
        Application app(source);
        const auto start = Clock::now();
        made = fillShop(app.store(), size);
        std::printf("== %s, made in %.1f s\n", describe(size, made).c_str(), secondsSince(start));
        StringSink sink(backup);
        // The backup is serialized into the backup string, then posted to the server as the
        // request body.
        writeBackup(app.store(), sink, BackupLayout::BuildOrder, nowInstant());
        std::printf("backup of %.0f MB\n", static_cast<double>(backup.size()) / 1e6);
    }
    fs::remove_all(source);

    // The served folder starts empty; the restore request below is what fills it.
    const ServedShop server(served);
    HttpClient client(server);
    // A first command makes sure the server answers before the starting PSS is read.
    client.invoke("app_info");
    printPss(server, "start");
    {
        httplib::Client http("127.0.0.1", server.port());
        // Generous timeouts because uploading and restoring a large shop's backup can take
        // minutes.
        http.set_read_timeout(std::chrono::minutes(10));
        http.set_write_timeout(std::chrono::minutes(10));
        const auto start = Clock::now();
        // Sends the bearer token plus an Origin equal to the server's own address, the headers a
        // browser on the page would send.
        const auto answer = http.Post("/api/backup/restore",
                                      {{"Authorization", "Bearer " + server.token()},
                                       {"Origin", "http://127.0.0.1:" + std::to_string(server.port())}},
                                      backup, "application/json");
        // A null answer is a transport failure, reported as status -1 with an empty body.
        if (!answer || answer->status != 200) {
            std::fprintf(stderr, "restore failed: %d %s\n", answer ? answer->status : -1, answer ? answer->body.c_str() : "");
            return 1;
        }
        std::printf("restored in %.1f s\n", secondsSince(start));
    }
    // Swapping with an empty string releases the backup buffer's capacity in this process, which
    // clear() would not guarantee.
    std::string().swap(backup);
    printPss(server, "restore");
    openEveryScreen(client);
    printPss(server, "every screen");
    // The first 10 characters of the ISO text are the date. For example, "2025-05-23T…" gives
    // "2025-05-23", and the month start becomes "2025-05-" plus "01".
    const std::string today = isoUtcText(made.end).substr(0, 10);
    openDashboard(client, today, today.substr(0, 8) + "01");
    printPss(server, "dashboard");
    sell(client);
    printPss(server, "500 sales");

    std::printf("\nwhere it lies (PSS by mapping)\n");
    // The breakdown is taken only after the whole workload, from the server process's own smaps.
    for (const auto& [kind, mb] : pssByMapping(server.pid())) report("  " + kind, mb, "MB");
    report(std::string("server PSS, ") + size.name + " shop, after restore, screens, dashboard and 500 sales",
           server.pssMb(), "MB", PSS_GOAL_MB);
    fs::remove_all(root);
}
