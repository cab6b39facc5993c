// How fast the store commits one sale's worth of rows at each durability level, and how fast the
// generic read hands 100,000 movements to the page as JSON. Prints its figures.
//
//   bench_store [--dir DIR] [--sales N] [--movements N]
//
// Run it on the disk the shop uses: the cost of FULL is one fsync of the log per commit.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "core/store/store.h"

using namespace koralis;
using Clock = std::chrono::steady_clock;

namespace {

// Converts a clock duration to seconds as a double.
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Seeds 50 products in one transaction. Each sale takes 1 from three products, so the huge
// starting stock keeps every product above zero across all the timed sales.
void seedProducts(Store& store) {
    store.transact([](WriteTx& tx) {
        for (int i = 0; i < 50; ++i) {
            Product p;
            p.name = "Produit " + std::to_string(i);
            p.category = "Téléphones portables";
            p.buyPrice = 100000 + i;
            p.sellPrice = 150000 + i;
            p.currentStock = 1e9;
            p.entryDate = p.lastUpdated = nowInstant();
            tx.insert(p);
        }
    });
}

// A sale, three lines, three product updates, three movements and a ledger entry.
void commitOneSale(Store& store, int n) {
    // The whole sale is written inside one transact call, so each sale costs exactly one commit,
    // which is what the durability levels are compared on.
    store.transact([&](WriteTx& tx) {
        const Instant now = nowInstant();
        Sale sale;
        sale.date = now;
        sale.totalAmount = 450000;
        sale.totalProfit = 150000;
        sale.paymentMethod = "ESPECE";
        sale.shiftId = 1;
        const auto saleId = tx.insert(sale);
        for (int line = 0; line < 3; ++line) {
            // Spreads the lines over ids 1 to 50: n = 17 gives (51, 52, 53) % 50 + 1 = 2, 3, 4.
            const std::int64_t productId = (n * 3 + line) % 50 + 1;
            SaleItem item;
            item.saleId = saleId;
            item.productId = productId;
            item.quantity = 1;
            item.priceAtSale = 150000;
            item.costAtSale = 100000;
            item.profitAtSale = 50000;
            tx.insert(item);
            // The stock is read inside the transaction so the movement records the value the
            // update changes it from.
            auto product = tx.store().get<Product>(productId).value();
            tx.update("products", productId,
                      {{"currentStock", product.currentStock - 1},
                       {"lastUpdated", isoUtcText(now)}});
            StockMovement movement;
            movement.productId = productId;
            movement.date = now;
            movement.quantityAdded = 1;
            movement.type = "OUT";
            movement.previousStock = product.currentStock;
            movement.newStock = product.currentStock - 1;
            movement.costPriceAtTime = product.buyPrice;
            movement.comment = "Vente #" + std::to_string(saleId);
            tx.insert(movement);
        }
        FinancialTransaction entry;
        entry.date = now;
        entry.type = "RECETTE";
        entry.amount = 450000;
        entry.category = "VENTE";
        entry.description = "Vente #" + std::to_string(saleId);
        entry.shiftId = 1;
        entry.referenceId = saleId;
        entry.referenceType = "SALE";
        tx.insert(entry);
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "koralis-bench-store";
    int sales = 400;
    int movements = 100000;
    // Arguments are read in pairs; a flag with no value after it is ignored, as is any unknown
    // flag, and a non-numeric count makes stoi throw.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--dir") dir = argv[i + 1];
        if (arg == "--sales") sales = std::stoi(argv[i + 1]);
        if (arg == "--movements") movements = std::stoi(argv[i + 1]);
    }
    // Whatever is in the folder, including one given with --dir, is deleted here and again at the
    // end.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::cout << "bench/store on " << dir << "\n\n";

    std::cout << "Commits of one sale (sale, 3 lines, 3 product updates, 3 movements, 1 ledger"
                 " entry), WAL journal:\n";
    std::printf("  %-10s %12s %14s\n", "synchronous", "commits/s", "ms per commit");
    double fullRate = 0, normalRate = 0;
    // Each level writes to its own new file, so no level inherits another's data or log.
    for (const char* level : {"OFF", "NORMAL", "FULL", "EXTRA"}) {
        const auto file = dir / (std::string("sync-") + level + ".db");
        Store store(file);
        store.db().exec(std::string("PRAGMA synchronous = ") + level);
        seedProducts(store);
        // This sale falls outside the timed loop.
        commitOneSale(store, 0);  // warm the statement cache
        const auto start = Clock::now();
        for (int n = 1; n <= sales; ++n) commitOneSale(store, n);
        const double elapsed = seconds(Clock::now() - start);
        // For example, 400 sales in 2 s give 200 commits/s and 5 ms per commit.
        const double rate = sales / elapsed;
        if (std::string(level) == "FULL") fullRate = rate;
        if (std::string(level) == "NORMAL") normalRate = rate;
        std::printf("  %-10s %12.0f %14.3f\n", level, rate, 1000 * elapsed / sales);
    }
    // Prints 0 rather than dividing when the NORMAL rate is 0.
    std::printf("  FULL / NORMAL = %.2f\n\n", normalRate > 0 ? fullRate / normalRate : 0);

    {
        const auto file = dir / "read.db";
        Store store(file);
        const auto fillStart = Clock::now();
        store.transact([&](WriteTx& tx) {
            // The fixed seed gives the same movements on every run, so timings can be compared
            // between runs.
            std::mt19937 random(7);
            for (int i = 0; i < movements; ++i) {
                StockMovement m;
                m.productId = static_cast<std::int64_t>(random() % 10000) + 1;
                // Dates rise 60000 ms apart with i, so the newest-first read returns the rows in
                // the reverse of their insertion order.
                m.date = Instant{1700000000000LL + static_cast<std::int64_t>(i) * 60000};
                m.quantityAdded = static_cast<double>(random() % 10 + 1);
                // Every third movement (i % 3 == 0) is "IN"; the others are "OUT".
                m.type = i % 3 ? "OUT" : "IN";
                m.previousStock = 10;
                m.newStock = 11;
                m.costPriceAtTime = 125000;
                m.sellPriceAtTime = 175000;
                m.comment = "Nouvelle entrée du produit existant — 3 pièce";
                tx.insert(m);
            }
        });
        std::printf("Filling %d movements in one transaction: %.2f s\n", movements,
                    seconds(Clock::now() - fillStart));

        // Three rounds show whether the first read, on colder caches, differs from the later ones.
        for (int round = 0; round < 3; ++round) {
            const auto start = Clock::now();
            const auto records =
                store.read({.table = "stockMovements", .index = "date", .descending = true});
            const auto readDone = Clock::now();
            // Turning the records into text is timed apart from the read, so the two costs show
            // separately.
            const std::string text = records.dump();
            const auto dumpDone = Clock::now();
            std::printf("Reading %zu movements by date (newest first) as JSON: %.0f ms read, "
                        "%.0f ms to text (%.1f MB)\n",
                        records.size(), 1000 * seconds(readDone - start),
                        1000 * seconds(dumpDone - readDone), text.size() / 1e6);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
