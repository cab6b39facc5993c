// The point of sale on the medium shop of bench/common/shop_data.h (10,000 products, 100,000
// movements, 40,000 sales), in a real file at synchronous = FULL:
//
// - validate_sale of three lines, beside a bare SQLite transaction that writes the same rows
//   (the sale, three lines, three stock updates, three movements, the ledger entry) on the same
//   file with the same durability, the two taken in turns so that they share the disk's moods;
//   and one committed page alone, which is what FULL's sync costs on this disk;
// - over `koralis --serve`, as the browser sees it: a sale until the open screens' live queries
//   (the stock screen, the sales history, the point of sale's list) have delivered it, from the
//   command sent through the event stream's notice to the last answer read again;
// - the sales history's first answer and each keystroke of a search; the product list's too.
//
// Run: build/bench/bench_sales   (it starts build/koralis itself; the shop lives in a temp folder)
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "bench/common/served_shop.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"
#include "core/money/shifts.h"

using namespace koralis;
using namespace koralis::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SALE_ROUNDS = 200;
constexpr int SERVED_ROUNDS = 40;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Figures {
    double median = 0;
    double p95 = 0;
};

Figures figures(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 95 / 100]};
}

// Three products kept in stock for every round.
std::vector<std::int64_t> benchProducts(Application& app) {
    std::vector<std::int64_t> ids;
    for (const char* name : {"Galaxy S24 Ultra 512 Go #bench", "Coque silicone #bench", "Chargeur 25W #bench"}) {
        ids.push_back(runOrExit(app, "enter_product",
                             {{"entryDay", "2025-05-23"}, {"name", name}, {"quantity", "1000000"}, {"buyPrice", "40000"},
                              {"sellPrice", "55000"}, {"category", "Téléphones portables"}, {"unit", "PIECE"}})["productId"]
                         .get<std::int64_t>());
    }
    return ids;
}

nlohmann::json threeLines(const std::vector<std::int64_t>& products) {
    nlohmann::json request{{"lines", nlohmann::json::array()}, {"paymentMethod", "ESPECE"}, {"isCredit", false}};
    for (const auto id : products) request["lines"].push_back({{"productId", id}, {"quantity", 1}});
    return request;
}

// The rows validate_sale writes for three lines, with plain statements: the floor our own
// transaction is compared with.
void bareSale(Database& db, const std::vector<std::int64_t>& products, std::int64_t shiftId) {
    const std::int64_t now = nowInstant().ms;
    db.exec("BEGIN IMMEDIATE");
    db.cached("INSERT INTO sales (date, totalAmount, totalProfit, paymentMethod, isCredit, shiftId)"
              " VALUES (?, 165000, 45000, 'ESPECE', 0, ?)")
        .bind(1, now)
        .bind(2, shiftId)
        .run();
    const std::int64_t saleId = db.lastInsertId();
    const std::string comment = "Vente #" + std::to_string(saleId);
    for (const auto productId : products) {
        db.cached("INSERT INTO saleItems (saleId, productId, quantity, priceAtSale, costAtSale, profitAtSale)"
                  " VALUES (?, ?, 1, 55000, 40000, 15000)")
            .bind(1, saleId)
            .bind(2, productId)
            .run();
        auto& stock = db.cached("SELECT currentStock FROM products WHERE id = ?");
        stock.bind(1, productId);
        stock.step();
        const double before = stock.real(0);
        stock.reset();
        db.cached("UPDATE products SET currentStock = ?, lastUpdated = ? WHERE id = ?")
            .bind(1, before - 1)
            .bind(2, now)
            .bind(3, productId)
            .run();
        db.cached("INSERT INTO stockMovements (productId, date, quantityAdded, type, previousStock, newStock,"
                  " costPriceAtTime, comment) VALUES (?, ?, 1, 'OUT', ?, ?, 40000, ?)")
            .bind(1, productId)
            .bind(2, now)
            .bind(3, before)
            .bind(4, before - 1)
            .bind(5, std::string_view(comment))
            .run();
    }
    db.cached("INSERT INTO financialTransactions (date, type, amount, category, description, shiftId, referenceId,"
              " referenceType) VALUES (?, 'RECETTE', 165000, 'VENTE', ?, ?, ?, 'SALE')")
        .bind(1, now)
        .bind(2, std::string_view(comment))
        .bind(3, shiftId)
        .bind(4, saleId)
        .run();
    db.exec("COMMIT");
}

void validateSaleBeside(Application& app, const std::vector<std::int64_t>& products) {
    Database& db = app.store().db();
    std::printf("\nvalidate_sale of 3 lines, synchronous = %lld (2 = FULL), %d rounds of each in turns\n",
                static_cast<long long>(db.pragmaInteger("synchronous")), SALE_ROUNDS);
    const auto request = threeLines(products);
    const std::int64_t shiftId = *openShift(app.store())->id;
    for (int i = 0; i < 5; ++i) {
        runOrExit(app, "validate_sale", request);
        bareSale(db, products, shiftId);
    }
    std::vector<double> ours, bare, page;
    for (int i = 0; i < SALE_ROUNDS; ++i) {
        auto start = Clock::now();
        runOrExit(app, "validate_sale", request);
        ours.push_back(msSince(start));
        start = Clock::now();
        bareSale(db, products, shiftId);
        bare.push_back(msSince(start));
        // One page written and synced: the floor any durable commit stands on.
        start = Clock::now();
        db.exec("BEGIN IMMEDIATE; UPDATE searchState SET value = value WHERE key = 'signature'; COMMIT");
        page.push_back(msSince(start));
    }
    const Figures o = figures(ours), b = figures(bare), p = figures(page);
    report("validate_sale, 3 lines: median", o.median, "ms", 1.5);
    report("validate_sale, 3 lines: p95", o.p95, "ms");
    report("bare transaction, the same rows: median", b.median, "ms");
    report("bare transaction, the same rows: p95", b.p95, "ms");
    report("validate_sale / bare transaction (medians)", o.median / b.median, "x", 2.0);
    report("one page committed at FULL (the disk's sync): median", p.median, "ms");
}

// What the open screens read again when a sale is announced.
void openScreensReadAgain(HttpClient& client) {
    client.invoke("stock_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
    client.invoke("stock_totals");
    client.invoke("stock_entry_history", {{"search", ""}});
    client.invoke("sales_history", {{"search", ""}});
    client.invoke("pos_products", {{"search", ""}, {"offset", 0}, {"limit", 100}});
}

void overServe(const std::filesystem::path& dir, const std::vector<std::int64_t>& products) {
    std::printf("\nover koralis --serve\n");
    const ServedShop server(dir);
    HttpClient client(server);
    HttpClient stream(server);
    std::mutex mutex;
    std::condition_variable heard;
    int notices = 0;
    bool stopping = false;
    std::thread listener([&] {
        stream.listen([&](const std::vector<std::string>& tables) {
            std::lock_guard lock(mutex);
            if (std::find(tables.begin(), tables.end(), "sales") != tables.end()) ++notices;
            heard.notify_all();
            return !stopping;
        });
    });
    // The stream is open once a first write is heard.
    const auto request = threeLines(products);
    {
        std::unique_lock lock(mutex);
        while (notices == 0) {
            lock.unlock();
            client.invoke("validate_sale", request);
            lock.lock();
            heard.wait_for(lock, std::chrono::milliseconds(200), [&] { return notices > 0; });
        }
    }

    std::vector<double> delivered;
    for (int i = 0; i < SERVED_ROUNDS; ++i) {
        int before;
        {
            std::lock_guard lock(mutex);
            before = notices;
        }
        const auto start = Clock::now();
        client.invoke("validate_sale", request);
        {
            std::unique_lock lock(mutex);
            if (!heard.wait_for(lock, std::chrono::seconds(5), [&] { return notices > before; })) {
                std::fprintf(stderr, "no notice of the sale within 5 s\n");
                std::exit(1);
            }
        }
        openScreensReadAgain(client);
        delivered.push_back(msSince(start));
    }
    const Figures d = figures(delivered);
    report("a sale until the open screens have read it again: median", d.median, "ms", 65);
    report("a sale until the open screens have read it again: p95", d.p95, "ms");

    measure("sales history, first answer over HTTP", 21, [&] { client.invoke("sales_history", {{"search", ""}}); }, 50);
    double slowest = 0;
    for (const std::string typed : {"rakoto", "mobile money", "2025-"}) {
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            const auto timing = measure("  history keystroke \"" + typed.substr(0, n) + "\"", 7,
                                        [&] { client.invoke("sales_history", {{"search", typed.substr(0, n)}}); });
            slowest = std::max(slowest, timing.medianMs);
        }
    }
    report("sales history, slowest keystroke over HTTP", slowest, "ms", 50);

    measure("point of sale's product list, first answer over HTTP", 21,
            [&] { client.invoke("pos_products", {{"search", ""}, {"offset", 0}, {"limit", 100}}); });
    slowest = 0;
    const std::string typed = "iphone 15 pro";
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        const auto timing = measure("  product keystroke \"" + typed.substr(0, n) + "\"", 7, [&] {
            client.invoke("pos_products", {{"search", typed.substr(0, n)}, {"offset", 0}, {"limit", 100}});
        });
        slowest = std::max(slowest, timing.medianMs);
    }
    report("point of sale's product list, slowest keystroke", slowest, "ms");

    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // One more write wakes the listener, which then stops.
    client.invoke("validate_sale", request);
    listener.join();
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("koralis-bench-sales-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::vector<std::int64_t> products;
    {
        Application app(dir);
        const auto start = Clock::now();
        const auto made = fillShop(app.store(), MEDIUM_SHOP);
        std::printf("== %s, made in %.1f s\n", describe(MEDIUM_SHOP, made).c_str(), msSince(start) / 1000);
        products = benchProducts(app);
        validateSaleBeside(app, products);
    }
    overServe(dir, products);
    std::filesystem::remove_all(dir);
}
