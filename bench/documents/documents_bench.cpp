// How long composing documents takes: an invoice of 10 lines in both formats (read from a real
// store, as the command does), and a table document of 5,000 rows on the shared table layout.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/api/application.h"
#include "core/documents/invoices.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"

using namespace koralis;
using Clock = std::chrono::steady_clock;

namespace {

template <class Block>
void measure(const char* name, int runs, Block block) {
    block();  // warm up (fonts, caches)
    std::size_t size = 0;
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) size = block();
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
    std::printf("%-40s %9.2f ms per document  (%zu bytes, %d runs)\n", name, ms, size, runs);
}

std::int64_t tenLineSale(Application& app) {
    return app.store().transact([](WriteTx& tx) {
        tx.insert("config", {{"shopName", "ZUZORIZ KORALIS"},
                             {"shopAddress", "Analakely"},
                             {"shopPhone", "034 12 345 67"},
                             {"tvaPercentage", 20},
                             {"logo", ""}});
        Sale sale;
        sale.date = nowInstant();
        sale.paymentMethod = "ESPECE";
        sale.walkInCustomerName = "Rasoa";
        sale.shiftId = 1;
        sale.totalAmount = 0;
        const auto saleId = tx.insert(sale);
        double total = 0;
        for (int i = 1; i <= 10; ++i) {
            Product product;
            product.name = "Smartphone modèle " + std::to_string(i) + " 128 Go";
            product.category = "Téléphones portables";
            product.sellPrice = 450000 + i * 1000;
            const auto productId = tx.insert(product);
            SaleItem item;
            item.saleId = saleId;
            item.productId = productId;
            item.quantity = 1 + i % 3;
            item.priceAtSale = product.sellPrice;
            total += item.quantity * item.priceAtSale;
            tx.insert(item);
        }
        tx.update("sales", saleId, {{"totalAmount", total}});
        return saleId;
    });
}

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "koralis-bench-documents";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        Application app(folder);
        const auto saleId = tenLineSale(app);
        measure("invoice, 10 lines, A4", 50,
                [&] { return invoiceDocument(app.store(), saleId, "A4").bytes.size(); });
        measure("invoice, 10 lines, thermal receipt", 50,
                [&] { return invoiceDocument(app.store(), saleId, "THERMAL").bytes.size(); });
    }
    std::filesystem::remove_all(folder);

    std::mt19937 random(7);
    pdf::Table table;
    table.columns = {{"Catégorie"}, {"Produit"}, {"Marque / Modèle"}, {"Quantité restante"}};
    table.style.fontSize = 8;
    table.style.padding = 2.5;
    table.style.bodyText = pdf::Rgb{58, 32, 24};
    for (int i = 0; i < 5000; ++i) {
        table.rows.push_back({i % 3 ? "Téléphones portables" : "Accessoires informatiques",
                              "Produit numéro " + std::to_string(i) + " édition spéciale",
                              "Marque " + std::to_string(random() % 40) + " / Modèle " +
                                  std::to_string(random() % 900),
                              std::to_string(random() % 6)});
    }
    int pages = 0;
    measure("table document, 5,000 rows", 3, [&] {
        pdf::Document document;
        pdf::Page& page = document.addA4Page();
        pdf::drawReportHead(page, {30, 5, {{"LISTE DES STOCKS BAS KORALIS", 14, 17, {17, true}}}});
        pdf::drawTable(page, 44, table);
        pages = document.pageCount();
        return document.bytes().size();
    });
    std::printf("%-40s %9d pages\n", "table document, 5,000 rows", pages);
}
