// The purchase order as a reader sees it, printed through purchase_order_document from the
// panel's arguments alone.
#include <gtest/gtest.h>

#include "core/api/tests/app_test.h"
#include "core/documents/document_file.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/table.h"
#include "core/documents/tests/pdf_probe.h"

namespace koralis::testing {
namespace {

using nlohmann::json;

constexpr double TABLE_LEFT = pdf::TABLE_MARGIN;

json line(const std::string& name, double quantity, double unitPrice,
          const std::string& category = "Téléphones portables") {
    return {{"name", name},       {"category", category}, {"currentStock", 3},
            {"quantity", quantity}, {"unitPrice", unitPrice}};
}

class PurchaseOrderPdf : public AppTest {
  protected:
    json order(json supplier, json lines) {
        return run("purchase_order_document", {{"supplier", std::move(supplier)}, {"lines", std::move(lines)}});
    }
};

// Catches: a block out of place, a missing "N/A", the quantity and money columns not
// right-aligned (or their heads moved with them), the total not right-aligned at x 190, 10 mm below the table, or a
// footer out of place.
TEST_F(PurchaseOrderPdf, PlacesEveryBlockWhereItIsDrawn) {
    auto withBrand = line("iPhone 15", 2, 3900000);
    withBrand["brand"] = "Apple";
    withBrand["model"] = "A3090";
    const auto file = order({{"name", "Éts Rabe & Fils"}, {"phone", "034 05 123 45"}},
                            {withBrand, line("Coque silicone", 0, 15000, "Accessoires pour téléphone")});
    EXPECT_EQ(file["fileName"], "bon-de-commande--ts-rabe-fils.pdf");
    const auto pdf = file["bytes"].get_binary();
    renderPng(pdf, "purchase-order");
    const PdfText text = readPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);

    expectPlaced(text, {{"BON DE COMMANDE KORALIS", 14, 17, 17},
                        {"Établi le", 14, 25, 9},
                        {"FOURNISSEUR", 14, 45, 9},
                        {"Éts Rabe & Fils", 14, 51, 9},
                        {"Contact : 034 05 123 45", 14, 57, 9},
                        {"Adresse : N/A", 14, 63, 9}});

    EXPECT_MM(placed(text, "Catégorie").left, TABLE_LEFT + 2.5);
    const Placed unitHead = placed(text, "P.U estimé");
    const Placed totalHead = placed(text, "Total");
    const Placed unit = placed(text, "3.900.000 Ar");
    const Placed lineTotal = placed(text, "7.800.000 Ar");
    const Placed cheapUnit = placed(text, "15.000 Ar");
    const Placed zero = placed(text, "0 Ar");
    EXPECT_MM(unit.right, cheapUnit.right);
    EXPECT_MM(lineTotal.right, zero.right);
    EXPECT_GT(cheapUnit.left, unitHead.left + 1);
    EXPECT_MM(lineTotal.right, pdf::A4_WIDTH - TABLE_LEFT - 2.5);
    EXPECT_LT(totalHead.left, lineTotal.left);
    // The quantities ordered, 2 and 0, end on one right edge, well right of their head's start.
    const Placed two = placed(text, "2");
    const Placed none = placed(text, "0");
    EXPECT_MM(two.right, none.right);
    EXPECT_GT(two.left, placed(text, "Qté commandée").left + 5);
    EXPECT_NEAR(unit.size, 8, 0.2);
    EXPECT_TRUE(text.contains("Téléphones portables iPhone 15 Apple / A3090 3 2"));
    EXPECT_TRUE(text.contains("Coque silicone - 3 0"));

    const double tableEnd = rowBottom(cheapUnit.baseline, 8, 2.5);
    expectPlaced(text, {{"TOTAL ESTIMÉ : 7.800.000 Ar", 190, tableEnd + 10, 9, 'r'},
                        {"Bon de commande établi dans l’application puis exporté automatiquement en PDF.",
                         105, 285, 8, 'c'}});

    expectReportStyle(pdf, 32, 73, unit.baseline, cheapUnit.baseline);
}

// Catches: a long order whose total falls under the footer or off the paper, or the head row
// not repeated on the next page.
TEST_F(PurchaseOrderPdf, ALongOrderKeepsItsTotalAboveTheFooter) {
    for (int count : {28, 29, 30, 31, 32, 60}) {
        SCOPED_TRACE(std::to_string(count) + " lines");
        json lines = json::array();
        for (int i = 1; i <= count; ++i) lines.push_back(line("Article " + std::to_string(i), 1, 1000));
        const auto pdf = order({{"name", "Fournisseur"}}, lines)["bytes"].get_binary();
        const PdfText text = readPdf(pdf);
        const Placed total = placed(text, "TOTAL ESTIMÉ : " + std::to_string(count) + ".000 Ar");
        const int last = static_cast<int>(text.pages.size()) - 1;
        EXPECT_EQ(total.page, last);
        EXPECT_LE(total.baseline, 280 + 0.3);
        EXPECT_EQ(placed(text, "Bon de commande établi").page, last);
        for (int i = 1; i <= count; ++i) EXPECT_TRUE(text.contains("Article " + std::to_string(i)));
        if (count == 60) {
            EXPECT_EQ(text.all("Catégorie").size(), text.pages.size());
            renderPng(pdf, "purchase-order-long", 60);
        }
    }
}

// Catches: an order without lines or supplier printed anyway, or ill-formed lines accepted
// without naming what is wrong.
TEST_F(PurchaseOrderPdf, RefusesWhatThePanelCannotPrint) {
    EXPECT_EQ(refusal("purchase_order_document", {{"supplier", {{"name", "Rabe"}}}, {"lines", json::array()}}),
              "Veuillez ajouter au moins une ligne dans le bon de commande.");
    EXPECT_EQ(refusal("purchase_order_document", {{"supplier", {{"name", "  "}}}, {"lines", {line("A", 1, 1)}}}),
              "Veuillez choisir un fournisseur dans la liste déroulante.");
    struct Case {
        json args;
        std::string named;
    };
    auto badQuantity = line("A", 1, 1);
    badQuantity["quantity"] = "2";
    for (const auto& c : std::vector<Case>{
             {{{"supplier", {{"name", "Rabe"}}}, {"lines", {badQuantity}}}, "\"lines[0].quantity\""},
             {{{"supplier", {{"name", "Rabe"}, {"phone", 34}}}, {"lines", {line("A", 1, 1)}}}, "\"supplier.phone\""},
             {{{"supplier", json::object()}, {"lines", {line("A", 1, 1)}}}, "\"supplier.name\""},
             {{{"supplier", {{"name", "Rabe"}}}, {"lines", {"A"}}}, "\"lines[0]\""},
             {{{"supplier", {{"name", "Rabe"}}}}, "\"lines\""}}) {
        const auto outcome = app().invoke("purchase_order_document", c.args);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.kind, ErrorKind::Argument);
        EXPECT_NE(outcome.error.find(c.named), std::string::npos) << outcome.error;
    }
}

// Catches: a quantity, a price or a total the file cannot print exactly accepted from the page.
TEST_F(PurchaseOrderPdf, RefusesFiguresBeyondTheShopsLimits) {
    struct Case {
        json lines;
        const char* message;
    };
    const Case cases[] = {
        {{line("Coque", 2e9, 1)},
         "La quantité commandée de « Coque » dépasse la limite de la boutique (1.000.000.000 au plus). "
         "Vérifiez la saisie."},
        {{line("Coque", 1, -2e12)},
         "Le prix unitaire de « Coque » dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). "
         "Vérifiez la saisie."},
        {{line("Coque", 1e6, 1e9), line("Étui", 1, 1)},
         "Le total estimé du bon de commande dépasse la limite de la boutique (1.000.000.000.000 Ar au plus). "
         "Vérifiez la saisie."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal("purchase_order_document", {{"supplier", {{"name", "Rabe"}}}, {"lines", c.lines}}), c.message);
    }
}

// Catches: accented letters kept, runs not collapsed, upper case kept, or the leading and
// trailing "-" trimmed.
TEST(DocumentFileNames, PieceOfAName) {
    struct Case {
        const char* name;
        const char* piece;
    };
    for (const auto& c : std::vector<Case>{{"Éts Rabe & Fils", "-ts-rabe-fils"},
                                           {"iPhone 15 Pro (256 Go)", "iphone-15-pro-256-go-"},
                                           {"Tech-Import SARL", "tech-import-sarl"},
                                           {"  Œuvre  ", "-uvre-"},
                                           {"", ""}}) {
        EXPECT_EQ(fileNamePiece(c.name), c.piece) << c.name;
    }
}

}  // namespace
}  // namespace koralis::testing
