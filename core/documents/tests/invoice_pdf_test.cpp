// The invoices as a reader sees them: words and their places on the real PDF, for sales built in
// a real store and printed through the invoice_document command.
#include <gtest/gtest.h>

#include "core/common/tests/vector_cases.h"
#include "core/documents/pdf/document.h"
#include "core/documents/tests/pdf_probe.h"
#include "core/documents/tests/test_pictures.h"
#include "core/sales/tests/invoice_fixture.h"

namespace koralis {
namespace {

using testing::InvoiceFixture;
using testing::PdfText;
using testing::placed;
using testing::Placed;
using testing::PdfWord;
using testing::readPdf;
using testing::renderPng;
using testing::SaleSpec;
using testing::dataUrl;
using testing::jpegPicture;
using testing::pngPicture;
using testing::solid;
using testing::webpPicture;

// The lines table's left margin, given as 40 points and turned into millimetres, the unit of every
// EXPECT_MM check here; the long-invoice test also uses it as the bottom margin.
constexpr double TABLE_LEFT = 40.0 / pdf::POINTS_PER_MM;

using testing::expectColour;
using testing::expectPlaced;

class InvoicePdf : public InvoiceFixture {
  protected:
    // Two lines, 120 000 Ar in all.
    SaleSpec twoLines() {
        SaleSpec order;
        // The first designation is long enough to wrap onto a second line in the receipt's Article
        // column, and both designations carry characters outside ASCII (en dash, guillemets) that
        // must survive into the PDF text.
        order.lines = {{"iPhone 15 Pro Max 256 Go – Titane naturel", 1, 100000},
                      {"Coque silicone « premium »", 2, 10000}};
        return order;
    }
};

// A credit sale to a full contact, with a tax rate and a shop phone set, so that every optional
// block of the A4 invoice is drawn at once and each can be checked for text, position and size.
TEST_F(InvoicePdf, A4PlacesEveryBlockWhereItIsDrawn) {
    // A 20% rate switches on the TOTAL HT and TVA lines, and the phone adds the Tél line under the
    // address; the configuration test below shows both missing when these are left out.
    configure({{"tvaPercentage", 20}, {"shopPhone", "034 12 345 67"}});
    SaleSpec order = twoLines();
    order.customerId = addContact("Rasoa Hérivelo", "032 11 222 33", "Lot IVG 12 Ambohijatovo");
    // Credit with a due date prints the DETTE CLIENT payment mode and the NB line under the
    // totals; the date is stored in UTC and shown in local time.
    order.isCredit = true;
    order.dueDate = "2026-01-10T00:00:00.000Z";
    const auto bytes = invoice(addSale(order), "A4");
    renderPng(bytes, "invoice-a4");
    const PdfText text = readPdf(bytes);

    ASSERT_EQ(text.pages.size(), 1u);
    // EXPECT_MM compares in millimetres, so 210 by 297 is the A4 sheet itself.
    EXPECT_MM(text.pages[0].width, 210);
    EXPECT_MM(text.pages[0].height, 297);

    // Entries marked 'c' are given at 105 mm, the middle of the 210 mm page, so their x reads as a
    // centre; unmarked ones give the left edge at 20 or 140 mm, the two columns of the head.
    expectPlaced(text, {
        {"FACTURE", 105, 20, 20, 'c'},
        {"Boutique Éloïse", 105, 28, 10, 'c'},
        {"Lot II A 45, Analakely", 105, 33, 10, 'c'},
        {"Tél: 034 12 345 67", 105, 38, 9, 'c'},
        {"N° FACTURE: FAC-000001", 20, 50, 9},
        {"MODE DE PAIEMENT: DETTE CLIENT", 20, 60, 9},
        {"CLIENT:", 140, 50, 9},
        {"RASOA HÉRIVELO", 140, 55, 11},
        {"Contact: 032 11 222 33", 140, 63, 9},
        {"Adresse: Lot IVG 12 Ambohijatovo", 140, 68, 9},
        {"Merci de votre confiance !", 105, 280, 8, 'c'},
        {"Facture générée numériquement via Boutique Éloïse", 105, 285, 8, 'c'},
    });

    // The lines table: columns of 86, 18, 38 and 38 mm from the 40 pt margin, 3 mm padding.
    EXPECT_MM(placed(text, "Désignation").left, TABLE_LEFT + 3);
    // Qté is centred in its 18 mm column: 86 mm of Désignation plus half of 18 puts the centre 95
    // mm past the margin.
    EXPECT_MM(placed(text, "Qté").centre(), TABLE_LEFT + 86 + 9);
    // Amounts are right-aligned inside their padding: 86 + 18 + 38 = 142 mm is the P.U column's
    // right border, minus 3 mm of padding.
    EXPECT_MM(placed(text, "P.U (Ar)").right, TABLE_LEFT + 86 + 18 + 38 - 3);
    // The four columns add up to 86 + 18 + 38 + 38 = 180 mm, so the Total column ends 180 mm past
    // the margin.
    EXPECT_MM(placed(text, "Total (Ar)").right, TABLE_LEFT + 180 - 3);
    const Placed firstLine = placed(text, "iPhone 15 Pro Max 256 Go – Titane naturel");
    EXPECT_MM(firstLine.left, TABLE_LEFT + 3);
    // The table starts at 78 mm; the head row, one 9 pt line plus 3 mm of padding above and below,
    // pushes the first body row's baseline more than 9 mm lower.
    EXPECT_GT(firstLine.baseline, 78 + 9);
    // The second line's quantity, centred in the Qté column like its head.
    const Placed quantity = placed(text, "2");
    EXPECT_MM(quantity.centre(), TABLE_LEFT + 86 + 9);
    // Unit price and line total of the second line share one baseline, so they are read as one
    // phrase whose right edge is the Total column's padding.
    EXPECT_MM(placed(text, "10.000 Ar 20.000 Ar").right, TABLE_LEFT + 180 - 3);

    // Totals 10 mm below the table: three rows of one 9 pt line with 3 mm above and below.
    const double tableEnd = 78 + 3 * (9 * 1.15 / pdf::POINTS_PER_MM + 6);
    // The sale lines add up to 120 000 Ar and the HT is 100 000, so the prices are read as
    // tax-included: 120 000 / 1.2 = 100 000, leaving 20 000 of TVA. Thousands are separated by
    // dots.
    const Placed ht = placed(text, "TOTAL HT: 100.000 Ar");
    // 190 mm is the page width less the 20 mm margin the head's left column also uses.
    EXPECT_MM(ht.right, 190);
    EXPECT_MM(ht.baseline, tableEnd + 10);
    EXPECT_NEAR(ht.size, 10, 0.2);
    const Placed tva = placed(text, "TVA (20%): 20.000 Ar");
    EXPECT_MM(tva.right, 190);
    EXPECT_MM(tva.baseline, tableEnd + 16);
    const Placed total = placed(text, "TOTAL À PAYER: 120.000 Ar");
    EXPECT_MM(total.right, 190);
    EXPECT_MM(total.baseline, tableEnd + 24);
    // The amount due is the only total at 12 pt; HT and TVA stay at 10 pt.
    EXPECT_NEAR(total.size, 12, 0.2);
    const Placed note = placed(text, "NB: Règlement de dette - échéance 10/01/2026");
    EXPECT_MM(note.baseline, tableEnd + 31);

    // Colours that carry meaning: the band, the stripe, the head row, the striped first row.
    testing::expectReportStyle(bytes, 36, 79, tableEnd - 11, tableEnd - 1);
}

// Both formats write stored instants in the process's local zone: the due date, stored as midnight
// UTC, reads 03:00 in Indian/Antananarivo, three hours ahead of UTC.
TEST_F(InvoicePdf, DatesAreWrittenInLocalTime) {
    SaleSpec order = twoLines();
    order.isCredit = true;
    order.dueDate = "2026-01-10T00:00:00.000Z";
    const auto sale = addSale(order);
    // The sale is recorded before the zone is set, so only rendering runs under it.
    testing::inTimeZone("Indian/Antananarivo", [&] {
        const PdfText a4 = readPdf(invoice(sale, "A4"));
        EXPECT_TRUE(a4.contains("DATE: 14/12/2025 09:05"));
        EXPECT_TRUE(a4.contains("NB: Règlement de dette - échéance 10/01/2026 03:00"));
        const PdfText receipt = readPdf(invoice(sale, "THERMAL"));
        EXPECT_TRUE(receipt.contains("Date: 14/12/2025 09:05"));
        EXPECT_TRUE(receipt.contains("Dette client - échéance 10/01/2026 03:00"));
    });
}

TEST_F(InvoicePdf, CustomerBlockForEachKindOfCustomer) {
    // A contact with neither phone nor address, to tell N/A fields apart from a block with no
    // detail lines at all.
    const auto contact = addContact("Jean-Luc Rakoto", std::nullopt, std::nullopt);
    struct Case {
        std::string name;
        SaleSpec order;
        std::vector<std::string> a4;       // phrases on the A4 invoice
        std::vector<std::string> receipt;  // phrases on the receipt
        std::vector<std::string> absent;   // words on neither
    };
    SaleSpec walkInPhone = twoLines();
    walkInPhone.walkInPhone = "034 00 111 22";
    SaleSpec walkInNamed = twoLines();
    walkInNamed.walkInName = "Hanta";
    walkInNamed.walkInAddress = "Ivandry";
    SaleSpec unicodeName = twoLines();
    unicodeName.walkInName = "Straßer Ÿvon";
    SaleSpec nobody = twoLines();
    SaleSpec contactWithoutDetails = twoLines();
    contactWithoutDetails.customerId = contact;
    SaleSpec goneContact = twoLines();
    // An id no contact has, standing for a deleted contact; the invoice must fall back to the
    // walk-in label and not fail.
    goneContact.customerId = 4242;
    // On A4 names are upper-cased with full Unicode rules while the receipt keeps their case; a
    // missing detail prints as N/A when the customer has any identity, and no customer at all
    // prints no Contact or Adresse line.
    const std::vector<Case> cases = {
        {"walk-in with a phone only",
         walkInPhone,
         {"CLIENT DE PASSAGE", "Contact: 034 00 111 22", "Adresse: N/A"},
         {"Client de passage", "Contact: 034 00 111 22"},
         {}},
        {"walk-in with a name and an address",
         walkInNamed,
         {"HANTA", "Contact: N/A", "Adresse: Ivandry"},
         {"Hanta", "Adresse: Ivandry"},
         {}},
        {"a name whose capitals grow (ß → SS) or lie outside Latin-1 (ÿ → Ÿ)",
         unicodeName,
         {"STRASSER ŸVON", "Contact: N/A", "Adresse: N/A"},
         {"Straßer Ÿvon"},
         {}},
        {"no customer at all",
         nobody,
         {"CLIENT DE PASSAGE"},
         {"Client de passage"},
         {"Contact:", "Adresse:"}},
        {"a contact without phone or address",
         contactWithoutDetails,
         {"JEAN-LUC RAKOTO", "Contact: N/A", "Adresse: N/A"},
         {"Jean-Luc Rakoto"},
         {}},
        {"a contact that was deleted",
         goneContact,
         {"CLIENT DE PASSAGE"},
         {"Client de passage"},
         {"Contact:", "Adresse:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sale = addSale(c.order);
        const PdfText a4 = readPdf(invoice(sale, "A4"));
        const PdfText receipt = readPdf(invoice(sale, "THERMAL"));
        // Name, contact and address lines of the block, in that order.
        const double baselines[] = {55, 63, 68};
        for (std::size_t i = 0; i < c.a4.size(); ++i) {
            const Placed line = placed(a4, c.a4[i]);
            EXPECT_MM(line.left, 140) << c.a4[i];
            EXPECT_MM(line.baseline, baselines[i]) << c.a4[i];
        }
        for (const auto& phrase : c.receipt) {
            // Every receipt phrase starts at the receipt's 4 mm left margin.
            EXPECT_MM(placed(receipt, phrase).left, 4);
        }
        for (const auto& word : c.absent) {
            EXPECT_TRUE(a4.all(word).empty()) << word;
            EXPECT_TRUE(receipt.all(word).empty()) << word;
        }
    }
}

// Shop name, address and tax lines fall back to built-in defaults when the configuration is
// missing or holds empty strings; a rate of 0 prints no tax lines, just like no rate at all.
TEST_F(InvoicePdf, ShopTextsAndTaxLinesFollowTheConfiguration) {
    struct Case {
        std::string name;
        std::optional<nlohmann::json> config;
        bool taxLines;
        std::string shopName;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"no configuration", std::nullopt, false, "ZUZORIZ KORALIS", "Antananarivo, Madagascar"},
        {"a rate of 0", nlohmann::json{{"tvaPercentage", 0}}, false, "Boutique Éloïse",
         "Lot II A 45, Analakely"},
        {"no rate, empty names", nlohmann::json{{"shopName", ""}, {"shopAddress", ""}}, false,
         "ZUZORIZ KORALIS", "Antananarivo, Madagascar"},
        {"a rate of 20", nlohmann::json{{"tvaPercentage", 20}}, true, "Boutique Éloïse",
         "Lot II A 45, Analakely"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config table is emptied before each case so that a rate or name set by an earlier
        // case cannot leak into the next.
        app().store().transact([](WriteTx& tx) { tx.clear("config"); });
        // A case that sets only a rate still expects Boutique Éloïse, so the shop texts come from
        // configure itself rather than from the case.
        if (c.config) configure(*c.config);
        const auto sale = addSale(twoLines());
        const PdfText a4 = readPdf(invoice(sale, "A4"));
        EXPECT_EQ(!a4.all("HT:").empty(), c.taxLines);
        EXPECT_EQ(!a4.all("TVA").empty(), c.taxLines);
        EXPECT_MM(placed(a4, c.shopName).centre(), 105);
        EXPECT_MM(placed(a4, c.address).baseline, 33);
        // No case sets a shop phone, so neither format may print a phone line.
        EXPECT_TRUE(a4.all("Tél:").empty());
        EXPECT_TRUE(a4.contains("Facture générée numériquement via " + c.shopName));
        const PdfText receipt = readPdf(invoice(sale, "THERMAL"));
        // The receipt page is 80 mm wide, so 40 mm is its centre.
        EXPECT_MM(placed(receipt, c.shopName).centre(), 40);
        EXPECT_MM(placed(receipt, c.address).centre(), 40);
        EXPECT_TRUE(receipt.all("Tel:").empty());
    }
}

TEST_F(InvoicePdf, ADeletedProductPrintsAsUnknown) {
    SaleSpec order;
    // An empty product name stands for a deleted product; the second line checks that the
    // neighbouring line still prints normally.
    order.lines = {{"", 1, 50000}, {"Chargeur USB-C 25 W", 1, 25000}};
    const auto sale = addSale(order);
    for (const auto* format : {"A4", "THERMAL"}) {
        const PdfText text = readPdf(invoice(sale, format));
        EXPECT_TRUE(text.contains("Produit inconnu")) << format;
        EXPECT_TRUE(text.contains("Chargeur USB-C 25 W")) << format;
    }
}

// Any logo setting moves the title to a 130 mm centre, but only a logo that decodes raises it from
// a 20 mm to a 12 mm baseline, with the shop name always 8 mm under the title.
TEST_F(InvoicePdf, TheLogoMovesTheTitleBlock) {
    struct Case {
        std::string name;
        std::string logo;
        double titleBaseline;
        bool drawn;
    };
    // The declared type chooses the decoder and an unknown one is read as PNG; JPEG bytes declared
    // as PNG, bad base64 and a plain file name are not drawn.
    const std::vector<Case> cases = {
        {"PNG", dataUrl("png", pngPicture(30, 20, solid(0, 128, 255))), 12, true},
        {"JPEG", dataUrl("jpeg", jpegPicture(30, 20, solid(0, 128, 255))), 12, true},
        {"JPG", dataUrl("jpg", jpegPicture(30, 20, solid(0, 128, 255))), 12, true},
        {"WEBP", dataUrl("webp", webpPicture(30, 20, solid(0, 128, 255))), 12, true},
        {"unknown type read as PNG", dataUrl("x-icon", pngPicture(30, 20, solid(0, 128, 255))), 12, true},
        {"JPEG bytes declared PNG", dataUrl("png", jpegPicture(30, 20, solid(0, 128, 255))), 20, false},
        {"unreadable data", "data:image/png;base64,AAAAAAAA", 20, false},
        {"not a data URL", "logo.png", 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().store().transact([](WriteTx& tx) { tx.clear("config"); });
        configure({{"logo", c.logo}});
        const auto bytes = invoice(addSale(twoLines()), "A4");
        const PdfText text = readPdf(bytes);
        const Placed title = placed(text, "FACTURE");
        EXPECT_MM(title.centre(), 130);
        EXPECT_MM(title.baseline, c.titleBaseline);
        EXPECT_MM(placed(text, "Boutique Éloïse").baseline, c.titleBaseline + 8);
        // A point inside the logo's area on the first page; when drawn it must show the picture's
        // colour within 12 per channel, a margin that covers the lossy JPEG and WebP encodings.
        const auto logoCentre = testing::pixelAt(bytes, 0, 29, 17);
        if (c.drawn) {
            EXPECT_NEAR(logoCentre.r, 0, 12);
            EXPECT_NEAR(logoCentre.g, 128, 12);
            EXPECT_NEAR(logoCentre.b, 255, 12);
        } else {
            // With no picture drawn, the same point shows the fixed colour behind the logo.
            expectColour(logoCentre, 76, 38, 28);
        }
        if (c.name == "PNG") renderPng(bytes, "invoice-a4-logo");
    }
}

// Forty lines overflow one A4 page: the head row is repeated on every page, while the title and
// payment block appear only on the first and the totals, the note and the thanks only on the last.
TEST_F(InvoicePdf, ALongInvoiceGoesOnToFurtherPages) {
    SaleSpec order;
    for (int i = 1; i <= 40; ++i)
        order.lines.push_back({"Article numéro " + std::to_string(i), 1, 1000});
    order.isCredit = true;
    const auto bytes = invoice(addSale(order), "A4");
    renderPng(bytes, "invoice-a4-long", 60);
    const PdfText text = readPdf(bytes);
    ASSERT_GE(text.pages.size(), 2u);
    const int last = static_cast<int>(text.pages.size()) - 1;
    EXPECT_EQ(text.all("Désignation").size(), text.pages.size());
    EXPECT_EQ(text.only("FACTURE").page, 0);
    EXPECT_EQ(text.only("PAIEMENT:").page, 0);
    for (int i = 1; i <= 40; ++i) {
        EXPECT_TRUE(text.contains("Article numéro " + std::to_string(i))) << i;
    }
    const auto total = text.phrase("TOTAL À PAYER: 40.000 Ar");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->first.page, last);
    EXPECT_EQ(text.phrase("NB: Règlement de dette")->first.page, last);
    EXPECT_EQ(text.phrase("Merci de votre confiance !")->first.page, last);
    // Nothing of the table runs into the bottom margin.
    for (const auto& word : text.words) {
        if (word.page < last) {
            // Pages before the last must keep every word above a bottom margin equal to the
            // table's left margin.
            EXPECT_LT(word.yMax, 297 - TABLE_LEFT) << word.text;
        }
    }
}

// The line counts straddle the point where the totals block no longer fits under the table on the
// first page; whatever the count, every total and the note must sit on the last page, no lower
// than 275 mm, clear of the footer at 280.
TEST_F(InvoicePdf, TotalsNeverFallOffThePageNorOntoTheFooter) {
    configure({{"tvaPercentage", 20}});
    // Line counts whose table ends high on the first page, low on it, and on the second page.
    for (int lines : {10, 17, 18, 19, 20, 21, 60}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        SaleSpec order;
        for (int i = 1; i <= lines; ++i)
            order.lines.push_back({"Article " + std::to_string(i), 1, 1200});
        order.isCredit = true;
        order.dueDate = "2026-01-10T00:00:00.000Z";
        const auto bytes = invoice(addSale(order), "A4");
        if (lines == 19) renderPng(bytes, "invoice-a4-totals-moved", 60);
        const PdfText text = readPdf(bytes);
        const int last = static_cast<int>(text.pages.size()) - 1;
        const auto footer = text.phrase("Merci de votre confiance !");
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->first.page, last);
        for (const std::string phrase :
             {"TOTAL HT:", "TVA (20%):", "TOTAL À PAYER:", "NB: Règlement"}) {
            const auto found = text.phrase(phrase);
            ASSERT_TRUE(found) << phrase;
            EXPECT_EQ(found->first.page, last) << phrase;
            // 0.3 mm of slack absorbs rounding in the extracted text positions.
            EXPECT_LE(found->first.baseline(), 275 + 0.3) << phrase;
        }
    }
}

TEST_F(InvoicePdf, ReceiptHeightGrowsWithLinesAndCredit) {
    struct Case {
        int lines;
        bool credit;
        double height;
    };
    // Heights follow 112 + 8 mm per line, plus 12 mm on credit, never under 150: 4 lines give 144,
    // raised to 150, and 156 on credit; 10 lines give 192, and 204 on credit.
    const std::vector<Case> cases = {{4, false, 150}, {4, true, 156},   {5, false, 152},
                                     {5, true, 164},  {10, false, 192}, {10, true, 204}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + (c.credit ? " lines on credit" : " lines"));
        SaleSpec order;
        for (int i = 0; i < c.lines; ++i)
            order.lines.push_back({"Article " + std::to_string(i), 1, 500});
        order.isCredit = c.credit;
        const auto bytes = invoice(addSale(order), "THERMAL");
        const PdfText text = readPdf(bytes);
        ASSERT_EQ(text.pages.size(), 1u);
        EXPECT_MM(text.pages[0].width, 80);
        EXPECT_MM(text.pages[0].height, c.height);
        // The thanks line is the last thing and stays on the page.
        const Placed thanks = placed(text, "Merci de votre confiance !");
        EXPECT_MM(thanks.baseline, 71 + 8.0 * c.lines + (c.credit ? 6 : 0));
        EXPECT_LT(thanks.baseline, c.height);
    }
}

// The address is drawn inside the receipt's dark band: in the band's own brown it would vanish.
TEST_F(InvoicePdf, ReceiptShopAddressIsReadableOnTheBand) {
    const auto bytes = invoice(addSale(twoLines()), "THERMAL");
    const PdfText text = readPdf(bytes);
    // phrase gives the first and last word of the match, so the scan runs from the first word's
    // left edge to the last word's right edge.
    const auto address = text.phrase("Antananarivo, Madagascar");
    ASSERT_TRUE(address);
    // The scan runs along the vertical middle of the address, where its glyphs are thickest.
    const double y = (address->first.yMin + address->first.yMax) / 2;
    int light = 0;
    for (double x = address->first.xMin; x < address->second.xMax; x += 0.5) {
        // Pixels whose red channel is above 110 count as lighter than the band; more than three
        // such samples at 0.5 mm steps means the glyphs stand out.
        if (testing::pixelAt(bytes, 0, x, y).r > 110) ++light;
    }
    EXPECT_GT(light, 3) << "no glyph of the address stands out from the band";
}

TEST_F(InvoicePdf, ReceiptPlacesEveryLineWhereItIsDrawn) {
    configure({{"shopPhone", "034 12 345 67"}});
    SaleSpec order = twoLines();
    order.customerId = addContact("Rasoa Hérivelo", "032 11 222 33", "Lot IVG 12 Ambohijatovo");
    order.paymentMethod = "MOBILE_MONEY";
    const auto bytes = invoice(addSale(order), "THERMAL");
    // The receipt is rendered at a higher resolution than the A4 pages, being only 80 mm wide.
    renderPng(bytes, "invoice-thermal", 200);
    const PdfText text = readPdf(bytes);
    // Labels sit at the 4 mm margin; 'r' entries are right-aligned at the right edges of the Qté,
    // P.U and Total columns, and 'c' entries are centred on the 80 mm page.
    expectPlaced(text, {
        {"Boutique Éloïse", 40, 8, 12, 'c'},
        {"Lot II A 45, Analakely", 40, 13, 7, 'c'},
        {"Tel: 034 12 345 67", 40, 17, 7, 'c'},
        {"FACTURE PAPIER THERMIQUE", 40, 26, 7, 'c'},
        {"N°: FAC-000001", 4, 31, 7},
        {"Mode: MOBILE_MONEY", 4, 39, 7},
        {"CLIENT", 4, 44, 7},
        {"Rasoa Hérivelo", 4, 48, 7},
        {"Contact: 032 11 222 33", 4, 52, 7},
        {"Adresse: Lot IVG 12 Ambohijatovo", 4, 56, 7},
        {"Article", 4, 65, 7},
        {"Qté", 43, 65, 7, 'r'},
        {"P.U", 59, 65, 7, 'r'},
        {"Total", 76, 65, 7, 'r'},
        {"iPhone 15 Pro Max 256 Go –", 4, 72, 7},
        {"Titane naturel", 4, 72 + 7 * 1.15 / pdf::POINTS_PER_MM, 7},
        {"Coque silicone « premium »", 4, 80, 7},
        {"10.000", 59, 80, 7, 'r'},
        {"20.000", 76, 80, 7, 'r'},
        {"TOTAL", 4, 94, 10},
        {"120.000 Ar", 76, 94, 10, 'r'},
        {"Merci de votre confiance !", 40, 100, 7, 'c'},
    });
    // A cash sale prints no debt line on the receipt.
    EXPECT_TRUE(text.all("Dette").empty());
}

TEST_F(InvoicePdf, CommandNamesTheFileAndRefusesAMissingSale) {
    const auto sale = addSale(twoLines());
    struct Case {
        nlohmann::json args;
        std::string fileName;
    };
    // Only the exact string THERMAL gives the thermal receipt; lower case, an unknown format or no
    // format at all fall back to A4.
    const std::vector<Case> cases = {
        {{{"saleId", sale}, {"format", "A4"}}, "Facture_FAC-000001_A4.pdf"},
        {{{"saleId", sale}, {"format", "THERMAL"}}, "Facture_FAC-000001_Thermique.pdf"},
        {{{"saleId", sale}, {"format", "thermal"}}, "Facture_FAC-000001_A4.pdf"},
        {{{"saleId", sale}, {"format", "POCHE"}}, "Facture_FAC-000001_A4.pdf"},
        {{{"saleId", sale}}, "Facture_FAC-000001_A4.pdf"},
    };
    for (const auto& c : cases) {
        const auto outcome = app().invoke("invoice_document", c.args);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(outcome.value["fileName"], c.fileName) << c.args.dump();
        EXPECT_EQ(outcome.value["mimeType"], "application/pdf");
        const auto& bytes = outcome.value["bytes"].get_binary();
        // At least five bytes are needed before reading the "%PDF-" header that opens every PDF
        // file.
        ASSERT_GT(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    }
    const auto missing = app().invoke("invoice_document", {{"saleId", 777}, {"format", "A4"}});
    EXPECT_FALSE(missing.ok);
    // A sale id that matches no sale is a user error with a French message, while an id of the
    // wrong JSON type is refused as an argument error.
    EXPECT_EQ(missing.kind, ErrorKind::User);
    EXPECT_EQ(missing.error, "Vente introuvable pour la génération de facture.");
    const auto badArgument = app().invoke("invoice_document", {{"saleId", "1"}});
    EXPECT_FALSE(badArgument.ok);
    EXPECT_EQ(badArgument.kind, ErrorKind::Argument);
}

}  // namespace
}  // namespace koralis
