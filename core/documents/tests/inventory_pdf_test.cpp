// The inventory reports as a reader sees them, printed through inventory_document from a real
// store: the head, the rows the screen shows for a search, the totals and where they land.
#include <gtest/gtest.h>

#include "core/common/tests/vector_cases.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/table.h"
#include "core/documents/tests/pdf_probe.h"
#include "core/stock/tests/inventory_fixture.h"

namespace koralis::testing {
namespace {

constexpr double TABLE_LEFT = pdf::TABLE_MARGIN;

class InventoryPdf : public InventoryShop {
  protected:
    nlohmann::json document(const std::string& mode, const std::string& search = "") {
        return run("inventory_document", {{"mode", mode}, {"search", search}});
    }
    std::vector<std::uint8_t> bytes(const std::string& mode, const std::string& search = "") {
        return document(mode, search)["bytes"].get_binary();
    }

    void shop() {
        addProduct("iPhone 15 Pro", "Téléphones portables", 2, 4000000, 4800000, "Apple", "A2848",
                   "356789012345678");
        addProduct("Câble USB-C", "Accessoires pour téléphone", 10, 5000, 12000);
        addProduct("Galaxy S24", "", -1, 2000000, 2600000, std::nullopt, "SM-S921B");
    }
};

// Catches: a head text out of place, the table not at y 40 or not in 7 pt with 2 mm padding,
// a missing column, a product without category not shown as "Téléphones portables", a missing
// brand/model or serial not "-", totals not 8 and 6 mm apart below the table.
TEST_F(InventoryPdf, AutomaticReportPlacesItsBlocks) {
    shop();
    const auto file = document("AUTOMATIC");
    EXPECT_EQ(file["fileName"], "inventaire-automatique-koralis.pdf");
    EXPECT_EQ(file["mimeType"], "application/pdf");
    const auto pdf = file["bytes"].get_binary();
    renderPng(pdf, "inventory-automatic");
    const PdfText text = readPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);

    expectPlaced(text, {{"INVENTAIRE AUTOMATIQUE KORALIS", 14, 16, 16}, {"Généré le", 14, 23, 9}});

    const Placed category = placed(text, "Catégorie");
    EXPECT_MM(category.left, TABLE_LEFT + 2);
    EXPECT_GT(category.baseline, 40 + 2);
    EXPECT_LT(category.baseline, 40 + 2 + 3);
    // Heads wrap within their columns: their first lines.
    EXPECT_EQ(lineOf(text, category),
              "Catégorie Produit Marque / IMEI / Série Qté P.U Achat Valeur P.U Vente Valeur");

    // By category, then name; the product without category sorts first and stands in the first
    // family. Amounts wrap within their cells: the rows' first lines.
    const Placed galaxy = placed(text, "Galaxy S24");
    const Placed cable = placed(text, "Câble USB-C");
    const Placed iphone = placed(text, "356789012345678");
    EXPECT_LT(galaxy.baseline, cable.baseline);
    EXPECT_LT(cable.baseline, iphone.baseline);
    EXPECT_NEAR(iphone.size, 7, 0.2);
    EXPECT_EQ(lineOf(text, galaxy),
              "Téléphones portables Galaxy S24 SM-S921B - -1 2.000.000 -2.000.000 2.600.000 -2.600.000");
    EXPECT_EQ(lineOf(text, cable),
              "Accessoires pour Câble USB-C - - 10 5.000 Ar 50.000 Ar 12.000 Ar 120.000 Ar");
    EXPECT_EQ(lineOf(text, iphone), "Téléphones portables iPhone 15 Apple / A2848 356789012345678 2 "
                                    "4.000.000 8.000.000 Ar 4.800.000 9.600.000 Ar");

    // A negative stock counts negatively.
    const double totals = rowBottom(iphone.baseline, 7, 2, 2) + 8;
    expectPlaced(text, {{"Total quantité : 11", 14, totals, 9},
                        {"Valeur achat : 6.050.000 Ar", 14, totals + 6, 9},
                        {"Valeur vente : 7.120.000 Ar", 14, totals + 12, 9}});

    expectReportStyle(pdf, 30, 41, galaxy.baseline, cable.baseline);
    expectColour(pixelAt(pdf, 0, 5, 33), 255, 255, 255);
}

// Catches: the report printing every product instead of those the search shows, or totals
// taken over every product.
TEST_F(InventoryPdf, AutomaticReportPrintsWhatTheSearchShows) {
    shop();
    const PdfText text = readPdf(bytes("AUTOMATIC", " 9012345 "));
    EXPECT_TRUE(text.contains("iPhone 15 Pro"));
    EXPECT_FALSE(text.contains("Câble USB-C"));
    EXPECT_FALSE(text.contains("Galaxy S24"));
    EXPECT_TRUE(text.contains("Total quantité : 2"));
    EXPECT_TRUE(text.contains("Valeur achat : 8.000.000 Ar"));
    EXPECT_TRUE(text.contains("Valeur vente : 9.600.000 Ar"));
}

// Catches: totals written below the foot of the paper when the table ends low on a page, or
// split from each other across pages.
TEST_F(InventoryPdf, TotalsStayOnThePaper) {
    for (int count = 1; count <= 42; ++count) {
        addProduct("Produit " + std::to_string(count), "Autres produits", 1, 1000, 2000);
        if (count < 30) continue;
        SCOPED_TRACE(std::to_string(count) + " products");
        const auto pdf = bytes("AUTOMATIC");
        const PdfText text = readPdf(pdf);
        const Placed quantity = placed(text, "Total quantité : " + std::to_string(count));
        const Placed sell = placed(text, "Valeur vente : " + std::to_string(2 * count) + ".000 Ar");
        EXPECT_EQ(quantity.page, static_cast<int>(text.pages.size()) - 1);
        EXPECT_EQ(sell.page, quantity.page);
        EXPECT_LE(sell.baseline, pdf::A4_HEIGHT - pdf::TABLE_MARGIN + 0.3);
        if (quantity.page == 1 && text.all("Catégorie").size() == 1) {
            renderPng(pdf, "inventory-automatic-totals-moved", 60);
        }
    }
}

// Catches: the manual log not newest first, a sign added to a surplus, a missing category or
// comment not "-", the table not in 8 pt with 2.5 mm padding.
TEST_F(InventoryPdf, ManualReportListsTheCounts) {
    inTimeZone("Indian/Antananarivo", [&] {
        addCount("2025-12-01", "Redmi Note 13", "Téléphones portables", 10, 8, "Carton abîmé");
        addCount("2025-12-14", "Chargeur 25 W", std::nullopt, 10, 12);
        addCount("2025-12-10", "Clavier", "Périphériques informatiques", 4, 4);
        const auto file = document("MANUAL");
        EXPECT_EQ(file["fileName"], "inventaire-manuel-koralis.pdf");
        const auto pdf = file["bytes"].get_binary();
        renderPng(pdf, "inventory-manual");
        const PdfText text = readPdf(pdf);

        EXPECT_MM(placed(text, "INVENTAIRE MANUEL KORALIS").baseline, 16);
        for (const char* head : {"Date", "Catégorie", "Produit", "Stock théorique",
                                 "Stock physique", "Écart", "Commentaire"}) {
            EXPECT_TRUE(text.contains(head)) << head;
        }
        EXPECT_MM(placed(text, "Date").left, TABLE_LEFT + 2.5);
        const Placed charger = placed(text, "14/12/2025 03:00 - Chargeur 25 W 10 12 2 -");
        const Placed keyboard = placed(text, "Clavier 4 4 0 -");
        const Placed redmi = placed(text, "Redmi Note 13 10 8 -2 Carton abîmé");
        EXPECT_NEAR(charger.size, 8, 0.2);
        EXPECT_LT(charger.baseline, keyboard.baseline);
        EXPECT_LT(keyboard.baseline, redmi.baseline);
        EXPECT_FALSE(text.contains("+2"));
        EXPECT_FALSE(text.contains("Total"));

        const PdfText found = readPdf(bytes("MANUAL", "abîmé"));
        EXPECT_TRUE(found.contains("Redmi Note 13"));
        EXPECT_FALSE(found.contains("Clavier"));
    });
}

// Catches: an unknown mode printing one of the reports instead of being refused.
TEST_F(InventoryPdf, AnUnknownModeIsRefused) {
    const auto outcome = app().invoke("inventory_document", {{"mode", "AUTO"}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.kind, ErrorKind::Argument);
    EXPECT_NE(outcome.error.find("\"mode\""), std::string::npos) << outcome.error;
}

}  // namespace
}  // namespace koralis::testing
