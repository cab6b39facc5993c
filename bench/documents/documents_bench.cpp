// How long composing documents takes, each through its command on a real store as the page asks
// for it: invoices of 10 lines, the automatic inventory of a shop of 10,000 products, the manual
// inventory, a purchase order, and a product sheet's PDF and advertising picture with a 1 MB
// photo; and a table document of 5,000 rows on the shared table layout.
//
// Run: build/bench/bench_documents   (prints one line per figure; the data lives in a temp folder)
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "bench/common/bench_shop.h"
#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "core/api/application.h"
#include "core/common/base64.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"
#include "core/documents/picture/jpeg.h"

using namespace koralis;
using namespace koralis::bench;

namespace {

// Writes one cash sale of ten new products in a single transaction and returns its id, so both
// invoice formats render the same known sale.
std::int64_t tenLineSale(Application& app) {
    return app.store().transact([](WriteTx& tx) {
        Sale sale;
        sale.date = nowInstant();
        sale.paymentMethod = "ESPECE";
        sale.walkInCustomerName = "Rasoa";
        sale.shiftId = 1;
        // The sale goes in first because every line needs its id; its total is only known after
        // the lines, hence the update at the end.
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
            // Quantities cycle 2, 3, 1 as i runs 1, 2, 3, so the lines show different amounts.
            item.quantity = 1 + i % 3;
            item.priceAtSale = product.sellPrice;
            // Summed over the ten lines: 20 units at 450,000 plus 107 × 1,000 from the i-dependent
            // part, giving 9,107,000.
            total += item.quantity * item.priceAtSale;
            tx.insert(item);
        }
        tx.update("sales", saleId, {{"totalAmount", total}});
        return saleId;
    });
}

// A photo as a phone takes it: 3264 × 2448 pixels of shaded shapes with sensor grain, which
// libjpeg brings to about 1 MB.
std::vector<std::uint8_t> phonePhoto() {
    constexpr int width = 3264, height = 2448;
    // A fixed seed gives the same pixels, and so the same JPEG size, on every run.
    std::mt19937 random(11);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // sin × cos lies in [-1, 1], so shade lies in [0, 1] and changes slowly, over about
            // 170 pixels across and 230 down.
            const double shade = 0.5 + 0.5 * std::sin(x / 170.0) * std::cos(y / 230.0);
            // random() % 9 is 0 to 8, so grain is -4 to +4.
            const int grain = static_cast<int>(random() % 9) - 4;
            auto channel = [&](double base) {
                // The clamp keeps each channel in 0 to 255 once grain is added near black or full
                // colour.
                return static_cast<std::uint32_t>(std::clamp(base * shade + grain, 0.0, 255.0));
            };
            pixels[static_cast<std::size_t>(y) * width + x] =
                (channel(230) << 16) | (channel(180 + (x * 40) / width) << 8) | channel(150);
        }
    }
    // Each pixel is one 32-bit word, hence the row stride of width * 4 bytes.
    return picture::encodeJpeg(reinterpret_cast<const std::uint8_t*>(pixels.data()), width,
                               height, width * 4, 90);
}

// Stores a product sheet carrying the photo as a base64 data URL and returns its id, which the
// picture and sheet commands then read.
std::int64_t sheetWithPhoto(Application& app, const std::vector<std::uint8_t>& photo) {
    ProductProfile sheet;
    sheet.productName = "iPhone 15 Pro Max 256 Go Titane naturel";
    sheet.category = "Téléphones portables";
    sheet.brand = "Apple";
    sheet.model = "A3106";
    sheet.priceText = "5 900 000 Ar";
    sheet.targetUse = "photo, vidéo, jeux";
    sheet.imageDataUrl = "data:image/jpeg;base64," + encodeBase64(photo);
    // This is the raw JPEG size; the base64 text in imageDataUrl is about a third larger.
    sheet.imageSizeBytes = static_cast<double>(photo.size());
    for (const char* label : {"Écran", "RAM", "Stockage", "Caméra", "Batterie", "Réseau / SIM",
                              "Accessoires inclus", "Garantie"}) {
        sheet.characteristics.items.push_back({{"label", label}, {"value", "Excellent état, testé"}});
    }
    sheet.notes = "Comme neuf, boîte d’origine, facture fournie. Livraison offerte à Antananarivo.";
    // Creation and update share one instant.
    sheet.createdAt = sheet.updatedAt = nowInstant();
    return app.store().transact([&](WriteTx& tx) { return tx.insert(sheet); });
}

// Builds 5,000 rows once with a fixed seed, then times only the drawing and serialising of the
// document.
void tableDocument() {
    std::mt19937 random(7);
    pdf::Table table;
    table.columns = {{"Catégorie"}, {"Produit"}, {"Marque / Modèle"}, {"Quantité restante"}};
    table.style.fontSize = 8;
    table.style.padding = 2.5;
    table.style.bodyText = pdf::REPORT_TEXT;
    for (int i = 0; i < 5000; ++i) {
        // i % 3 is non-zero for two rows in three, so two thirds of the rows are phones.
        table.rows.push_back({i % 3 ? "Téléphones portables" : "Accessoires informatiques",
                              "Produit numéro " + std::to_string(i) + " édition spéciale",
                              "Marque " + std::to_string(random() % 40) + " / Modèle " +
                                  std::to_string(random() % 900),
                              std::to_string(random() % 6)});
    }
    // Set inside the timed run and printed after it.
    int pages = 0;
    measure("table document, 5,000 rows", 3, [&] {
        pdf::Document document;
        pdf::Page& page = document.addA4Page();
        pdf::drawReportHead(page, {30, 5, {{"LISTE DES STOCKS BAS KORALIS", 14, 17, {17, true}}}});
        pdf::drawTable(page, 44, table);
        pages = document.pageCount();
        // The bytes are asked for and dropped, so serialising the PDF counts in the time.
        document.bytes();
    });
    std::printf("    %d pages\n", pages);
}

}  // namespace

// The inner block ends the shop's lifetime before tableDocument, which needs no store.
int main() {
    {
        BenchShop shop("documents", MEDIUM_SHOP);
        Application& app = shop.app();
        std::size_t size = 0;
        // Measures a document by the length of the binary "bytes" field in the command's answer.
        auto documentSize = [&shop](const char* command, const nlohmann::json& args) {
            return shop.run(command, args)["bytes"].get_binary().size();
        };

        const auto saleId = tenLineSale(app);
        measure("invoice, 10 lines, A4", 30, [&] {
            size = documentSize("invoice_document", {{"saleId", saleId}, {"format", "A4"}});
        });
        measure("invoice, 10 lines, thermal receipt", 30, [&] {
            size = documentSize("invoice_document", {{"saleId", saleId}, {"format", "THERMAL"}});
        });

        // The last argument is the goal in milliseconds, as JOURNAL_PDF_GOAL_MS is in the
        // dashboard bench.
        measure("automatic inventory PDF, 10,000 products", 5, [&] {
            size = documentSize("inventory_document", {{"mode", "AUTOMATIC"}});
        }, 400);
        // Prints the size left by the last run.
        std::printf("    %zu bytes\n", size);
        measure("automatic inventory PDF, search \"samsung\"", 5, [&] {
            size = documentSize("inventory_document", {{"mode", "AUTOMATIC"}, {"search", "samsung"}});
        });
        measure("manual inventory PDF, every count", 5, [&] {
            size = documentSize("inventory_document", {{"mode", "MANUAL"}});
        });

        nlohmann::json lines = nlohmann::json::array();
        // currentStock is i % 6 and quantity 10 - i % 6, so each line adds up to 10; for i = 6
        // that is 0 in stock and 10 ordered.
        for (int i = 1; i <= 60; ++i) {
            lines.push_back({{"name", "Galaxy A15 128 Go n° " + std::to_string(i)},
                             {"category", "Téléphones portables"}, {"brand", "Samsung"},
                             {"currentStock", i % 6}, {"quantity", 10 - i % 6}, {"unitPrice", 520000}});
        }
        measure("purchase order PDF, 60 lines", 20, [&] {
            size = documentSize("purchase_order_document",
                                {{"supplier", {{"name", "Éts Rabe & Fils"}}}, {"lines", lines}});
        });

        // The photo is encoded once, outside every timing, and shared by both sheet documents.
        const auto photo = phonePhoto();
        std::printf("product sheet photo: 3264 × 2448 JPEG of %.2f MB\n", photo.size() / 1e6);
        const auto sheetId = sheetWithPhoto(app, photo);
        measure("advertising picture, 1 MB photo", 9, [&] {
            size = documentSize("advertising_picture_document", {{"id", sheetId}});
        }, 150);
        std::printf("    %zu bytes of JPEG\n", size);
        measure("product sheet PDF, 1 MB photo", 20, [&] {
            size = documentSize("product_sheet_document", {{"id", sheetId}});
        }, 20);
    }
    // Runs only after the medium shop above has been closed.
    tableDocument();
}
