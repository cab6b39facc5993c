// The operations journal and the low-stock list as a reader sees them, printed through their
// commands from a real store.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/api/tests/app_test.h"
#include "core/documents/accounting_reports.h"
#include "core/documents/pdf/table.h"
#include "core/documents/tests/pdf_probe.h"

namespace koralis::testing {
namespace {

class AccountingPdf : public AppTest {
protected:
    std::int64_t addEntry(Instant date, const char* type, double amount, const std::string& category,
                          const std::string& description) {
        return store().transact([&](WriteTx& tx) {
            return tx.insert("financialTransactions", {{"date", date.ms}, {"type", type}, {"amount", amount},
                                                       {"category", category}, {"description", description},
                                                       {"shiftId", 0}});
        });
    }
    std::int64_t addProduct(const std::string& name, const std::string& category, double stock,
                            std::optional<std::string> brand = std::nullopt,
                            std::optional<std::string> model = std::nullopt) {
        nlohmann::json product{{"name", name}, {"category", category}, {"currentStock", stock},
                               {"buyPrice", 1000}, {"sellPrice", 1500}};
        if (brand) product["brand"] = *brand;
        if (model) product["model"] = *model;
        return store().transact([&](WriteTx& tx) { return tx.insert("products", product); });
    }
};

// Catches: a head text out of place or the search not written ("aucune" when empty), the table
// not at y 44 in 8 pt, a column missing or out of order, an expense not "DÉPENSE" with "-", an
// empty category or description not "-", the figures not 10, 16 and 22 mm under the table, a
// file not named after today's UTC day.
TEST_F(AccountingPdf, JournalPrintsTheRowsAndFiguresShown) {
    const Instant now = nowInstant();
    addEntry(Instant{now.ms - 1000}, "RECETTE", 250000, "VENTE", "Vente #12");
    addEntry(now, "DEPENSE", 1500, "Transport", "");
    addEntry(Instant{now.ms - 2000}, "DEPENSE", 400000, "", "Loyer de mai");
    addEntry(Instant{now.ms - 40LL * 86'400'000}, "DEPENSE", 7000, "Hors période", "Ancienne");

    const auto file = run("journal_document", {{"period", "daily"}, {"search", ""}});
    EXPECT_EQ(file["fileName"], "journal-comptable-" + utcDayText(now) + ".pdf");
    const auto pdf = file["bytes"].get_binary();
    renderPng(pdf, "journal");
    const PdfText text = readPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    expectPlaced(text, {{"JOURNAL DES OPÉRATIONS", 14, 17, 17}, {"Période : Jour — Recherche : aucune", 14, 25, 9}});

    const Placed head = placed(text, "Date");
    EXPECT_MM(head.left, pdf::TABLE_MARGIN + 2.5);
    EXPECT_EQ(lineOf(text, head), "Date Type Catégorie Libellé Montant");
    const Placed taxi = placed(text, "Transport");
    EXPECT_EQ(lineOf(text, taxi), formatDateTime(std::optional(now)) + " DÉPENSE Transport - -1.500 Ar");
    const Placed sale = placed(text, "Vente #12");
    EXPECT_EQ(lineOf(text, sale), formatDateTime(std::optional(Instant{now.ms - 1000})) + " RECETTE VENTE Vente #12 +250.000 Ar");
    const Placed rent = placed(text, "Loyer de mai");
    EXPECT_EQ(lineOf(text, rent), formatDateTime(std::optional(Instant{now.ms - 2000})) + " DÉPENSE - Loyer de mai -400.000 Ar");
    EXPECT_LT(taxi.baseline, sale.baseline);
    EXPECT_LT(sale.baseline, rent.baseline);
    EXPECT_FALSE(text.contains("Ancienne"));
    EXPECT_NEAR(taxi.size, 8, 0.2);

    const double end = rowBottom(rent.baseline, 8, 2.5);
    expectPlaced(text, {{"Recettes : 250.000 Ar", 14, end + 10, 9},
                        {"Dépenses : 401.500 Ar", 14, end + 16, 9},
                        {"Solde net : -151.500 Ar", 14, end + 22, 9}});
    // The amounts line up on the right edge of the table.
    EXPECT_MM(placed(text, "+250.000 Ar").right, pdf::A4_WIDTH - pdf::TABLE_MARGIN - 2.5);
    expectReportStyle(pdf, 32, 47, taxi.baseline, sale.baseline);

    const auto searched = readPdf(run("journal_document", {{"period", "all"}, {"search", "  Loyer  "}})["bytes"].get_binary());
    expectPlaced(searched, {{"Période : Tout — Recherche : Loyer", 14, 25, 9}});
    EXPECT_FALSE(searched.contains("Vente #12"));

    EXPECT_EQ(refusal("journal_document", {{"period", "daily"}, {"search", "introuvable"}}),
              "Aucune opération à imprimer selon les critères actuellement affichés.");
}

// Catches: the three figures drawn past the foot of the paper when the table ends near it; they
// then start a new page, and otherwise stay on the table's last page 10, 16 and 22 mm under it.
TEST_F(AccountingPdf, JournalFiguresStayOnThePaper) {
    const double lowest = pdf::A4_HEIGHT - pdf::TABLE_MARGIN;
    bool sawSamePage = false;
    bool sawNewPage = false;
    std::vector<JournalLine> lines;
    for (int count = 1; count <= 34; ++count) {
        char description[32];
        std::snprintf(description, sizeof description, "Ligne-%02d", count);
        lines.push_back({Instant{1'748'000'000'000}, "DEPENSE", 1000, "Frais", description});
        if (count < 22) continue;
        const auto pdf = renderJournal(lines, {count, 0, 1000.0 * count}, JournalPeriod::All, "");
        const PdfText text = readPdf(pdf);
        const Placed last = placed(text, description);
        const Placed income = placed(text, "Recettes : 0 Ar");
        const Placed net = placed(text, "Solde net : -" + std::to_string(count) + ".000 Ar");
        EXPECT_LE(net.baseline, lowest + 0.3) << count << " rows";
        EXPECT_MM(net.baseline - income.baseline, 12);
        if (income.page == last.page) {
            sawSamePage = true;
            EXPECT_MM(income.baseline, rowBottom(last.baseline, 8, 2.5) + 10) << count << " rows";
        } else {
            sawNewPage = true;
            EXPECT_EQ(income.page, last.page + 1) << count << " rows";
            EXPECT_MM(income.baseline, pdf::TABLE_MARGIN + 10) << count << " rows";
            renderPng(pdf, "journal-figures-new-page");
        }
    }
    EXPECT_TRUE(sawSamePage && sawNewPage) << "the row counts tried must cover both cases";
}

// Catches: the head texts out of place, the date not in the short French form, a product without
// category not shown as "Koralis", brand and model not joined by " / " or "-" when neither, a
// product above 5 printed, the list not in store order, nothing to print not refused.
TEST_F(AccountingPdf, LowStockList) {
    EXPECT_EQ(refusal("low_stock_document", nlohmann::json::object()), "Aucun stock bas à imprimer.");
    addProduct("iPhone 15 Pro", "Téléphones portables", 2, "Apple", "A2848");
    addProduct("Galaxy Tab", "Tablettes", 9, "Samsung");
    addProduct("Câble USB-C", "", 0);
    addProduct("Coque", "Accessoires", 5, std::nullopt, "MagSafe");

    const auto file = run("low_stock_document", nlohmann::json::object());
    EXPECT_EQ(file["fileName"], "stocks-bas-koralis.pdf");
    const auto pdf = file["bytes"].get_binary();
    renderPng(pdf, "low-stock");
    const PdfText text = readPdf(pdf);
    expectPlaced(text, {{"LISTE DES STOCKS BAS KORALIS", 14, 17, 17},
                        {"Généré le " + formatShortDate(nowInstant()), 14, 25, 9}});
    const Placed head = placed(text, "Catégorie");
    EXPECT_EQ(lineOf(text, head), "Catégorie Produit Marque / Modèle Quantité restante");
    const Placed iphone = placed(text, "iPhone 15 Pro");
    const Placed cable = placed(text, "Câble USB-C");
    const Placed cover = placed(text, "Coque");
    EXPECT_EQ(lineOf(text, iphone), "Téléphones portables iPhone 15 Pro Apple / A2848 2");
    EXPECT_EQ(lineOf(text, cable), "Koralis Câble USB-C - 0");
    EXPECT_EQ(lineOf(text, cover), "Accessoires Coque MagSafe 5");
    EXPECT_LT(iphone.baseline, cable.baseline);
    EXPECT_LT(cable.baseline, cover.baseline);
    EXPECT_FALSE(text.contains("Galaxy Tab"));
    expectReportStyle(pdf, 32, 47, iphone.baseline, cable.baseline);
}

}  // namespace
}  // namespace koralis::testing
