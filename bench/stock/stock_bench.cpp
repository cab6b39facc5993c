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

#include "core/api/application.h"

using namespace koralis;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int PRODUCTS = 10'000;
constexpr int MOVEMENTS_PER_PRODUCT = 10;
constexpr std::int64_t DAY_MS = 86'400'000;
constexpr std::int64_t FIRST_DAY_MS = 1'640'995'200'000;  // 2022-01-01

const char* const CATEGORIES[] = {"Téléphones portables", "Tablettes", "Ordinateurs",
                                  "Accessoires pour téléphone", "Pièces détachées"};
const char* const BRANDS[] = {"Apple", "Samsung", "Dell", "HP", "Xiaomi", "Lenovo"};

void fill(Application& app) {
    std::mt19937 random(42);
    app.store().transact([&](WriteTx& tx) {
        for (int p = 0; p < PRODUCTS; ++p) {
            const double buy = 10'000 + (random() % 300) * 5'000;
            const std::int64_t firstDay = FIRST_DAY_MS + (random() % 900) * DAY_MS;
            const auto id = tx.insert(
                "products", {{"name", "Produit " + std::to_string(p) + " " + BRANDS[p % 6]},
                             {"category", CATEGORIES[p % 5]},
                             {"brand", BRANDS[p % 6]},
                             {"model", "M-" + std::to_string(p * 7)},
                             {"serialNumber", std::to_string(350000000000000LL + p)},
                             {"warrantyMonths", p % 3 ? 12 : 0},
                             {"buyPrice", buy},
                             {"sellPrice", buy * 1.25},
                             {"currentStock", 0},
                             {"unit", "PIECE"},
                             {"entryDate", firstDay},
                             {"lastUpdated", firstDay}});
            double stock = 0;
            for (int m = 0; m < MOVEMENTS_PER_PRODUCT; ++m) {
                const bool entry = m == 0 || stock < 2 || random() % 2;
                const double quantity = entry ? 1 + random() % 10 : 1 + random() % static_cast<int>(stock);
                const double before = stock;
                stock += entry ? quantity : -quantity;
                tx.insert("stockMovements", {{"productId", id},
                                             {"date", firstDay + m * 20 * DAY_MS},
                                             {"quantityAdded", quantity},
                                             {"type", entry ? "IN" : "OUT"},
                                             {"previousStock", before},
                                             {"newStock", stock},
                                             {"costPriceAtTime", buy},
                                             {"sellPriceAtTime", buy * 1.25},
                                             {"comment", entry ? "Arrivage" : "Vente"}});
            }
            tx.update("products", id, {{"currentStock", stock}});
        }
    });
}

double cpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Runs `work` `rounds` times and prints the median and the slowest wall time, and the median
// processor time (steadier when other work shares the machine), in milliseconds.
// `prepare` runs before each round, outside the timing.
void measure(const char* what, int rounds, const std::function<void()>& work,
             const std::function<void()>& prepare = [] {}) {
    std::vector<double> times, cpu;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        const auto start = Clock::now();
        const double cpuStart = cpuMs();
        work();
        cpu.push_back(cpuMs() - cpuStart);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-52s median %7.1f ms  max %7.1f ms  cpu %7.1f ms  (%d rounds)\n", what,
                times[times.size() / 2], times.back(), cpu[cpu.size() / 2], rounds);
}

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
        fill(app);
        std::printf("filled %d products, %d movements in %.1f s\n", PRODUCTS,
                    PRODUCTS * MOVEMENTS_PER_PRODUCT,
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
        }, [&] {
            const auto history = invoke(app, "stock_entry_history", {{"search", ""}});
            ids.assign(history["matchIds"].begin(), history["matchIds"].begin() + 120);
        });
        measure("one product entry (replenishment)", 9, [&] {
            invoke(app, "enter_product", {{"entryDay", "2025-05-23"}, {"name", "produit 17 hp"},
                                          {"quantity", "3"}, {"buyPrice", "1000"},
                                          {"sellPrice", "1500"}, {"unit", "PIECE"}});
        });
    }
    std::filesystem::remove_all(dir);
}
