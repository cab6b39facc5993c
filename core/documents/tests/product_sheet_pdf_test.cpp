// The A4 product sheet as a reader sees it, printed through product_sheet_document from a sheet
// stored in a real shop.
#include <gtest/gtest.h>

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/table.h"
#include "core/documents/tests/pdf_probe.h"
#include "core/documents/tests/sheet_fixture.h"
#include "core/documents/tests/test_pictures.h"

namespace koralis::testing {
namespace {

constexpr double TABLE_LEFT = pdf::TABLE_MARGIN;
const Rgb8 BLUE{0, 90, 200};

using ProductSheetPdf = SheetShop;

ProductProfile fullSheet() {
    auto s = sheetNamed("iPhone 15 Pro (256 Go)");
    s.brand = "Apple";
    s.model = "A3102";
    s.priceText = "4 800 000 Ar";
    s.targetUse = "photo";
    s.imageDataUrl = dataUrl("jpeg", jpegPicture(400, 300, solid(BLUE[0], BLUE[1], BLUE[2])));
    addRow(s, "Écran", "6,1 pouces Super Retina XDR");
    addRow(s, "Stockage", "256 Go");
    addRow(s, "Garantie", "");
    addRow(s, "  ", "  ");
    s.notes = "Comme neuf, boîte d’origine.\nLivraison offerte à Antananarivo.";
    return s;
}

// Catches: a field out of place, the price line missing, the photo not stretched into its box
// at 130/43, a blank row printed or an empty value not "-", the notes not 10 and 6 mm below the
// table, a file name not made by the rule.
TEST_F(ProductSheetPdf, PlacesEveryBlockWhereItIsDrawn) {
    const auto file = document("product_sheet_document", save(fullSheet()));
    EXPECT_EQ(file["fileName"], "iphone-15-pro-256-go--fiche-produit.pdf");
    EXPECT_EQ(file["mimeType"], "application/pdf");
    const auto pdf = file["bytes"].get_binary();
    renderPng(pdf, "product-sheet");
    const PdfText text = readPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);

    expectPlaced(text, {{"FICHE PRODUIT KORALIS", 14, 17, 17},
                        {"iPhone 15 Pro (256 Go)", 14, 27, 10},
                        {"Catégorie : Téléphones portables", 14, 48, 9},
                        {"Marque / Modèle : Apple / A3102", 14, 55, 9},
                        {"Prix : 4 800 000 Ar", 14, 62, 9},
                        {"Usage conseillé : photo", 14, 69, 9}});

    const Placed head = placed(text, "Caractéristique Détail");
    EXPECT_MM(head.left, TABLE_LEFT + 3);
    EXPECT_GT(head.baseline, 78 + 3);
    EXPECT_TRUE(text.contains("Écran 6,1 pouces Super Retina XDR"));
    EXPECT_TRUE(text.contains("Stockage 256 Go"));
    const Placed warranty = placed(text, "Garantie -");
    EXPECT_NEAR(warranty.size, 8, 0.2);

    const Placed notes = placed(text, "Notes publicitaires");
    EXPECT_MM(notes.left, 14);
    EXPECT_MM(notes.baseline, rowBottom(warranty.baseline, 8, 3) + 10);
    const Placed first = placed(text, "Comme neuf, boîte d’origine.");
    EXPECT_MM(first.baseline, notes.baseline + 6);
    EXPECT_NEAR(first.size, 9, 0.2);
    EXPECT_MM(placed(text, "Livraison offerte à Antananarivo.").baseline,
              first.baseline + pdf::mm(9 * 1.15));

    // The photo fills its box down to the table, which lies over the foot of the box.
    expectColour(pixelAt(pdf, 0, 131, 44), BLUE[0], BLUE[1], BLUE[2], 12);
    expectColour(pixelAt(pdf, 0, 191, 76), BLUE[0], BLUE[1], BLUE[2], 12);
    expectColour(pixelAt(pdf, 0, 161, 79), 76, 38, 28);
    expectColour(pixelAt(pdf, 0, 128, 60), 255, 255, 255);
    expectReportStyle(pdf, 36, 79, placed(text, "Écran").baseline, placed(text, "Stockage").baseline);
}

// Catches: a "Prix" line without price text, the advised use moving up when there is no price,
// a missing brand and model not "-", an unreadable photo breaking the sheet.
TEST_F(ProductSheetPdf, OptionalFieldsKeepTheirPlaces) {
    auto s = sheetNamed("Redmi 13C");
    s.targetUse = "bureau";
    s.imageDataUrl = "data:image/jpeg;base64,AAAAAAAA";
    const auto pdf = pdfOf(s);
    renderPng(pdf, "product-sheet-without-picture");
    const PdfText text = readPdf(pdf);
    EXPECT_FALSE(text.contains("Prix"));
    EXPECT_MM(placed(text, "Usage conseillé : bureau").baseline, 69);
    EXPECT_TRUE(text.contains("Marque / Modèle : -"));
    EXPECT_FALSE(text.contains("Notes publicitaires"));
    expectColour(pixelAt(pdf, 0, 161, 60), 255, 255, 255);
}

// Catches: a photo drawn with its proportions instead of stretched to the box, a PNG labelled
// as JPEG (as a browser still shows it) left out.
TEST_F(ProductSheetPdf, AnyPictureIsStretchedToTheBox) {
    for (const auto& url : {dataUrl("jpeg", jpegPicture(1050, 240, solid(BLUE[0], BLUE[1], BLUE[2]))),
                            dataUrl("jpeg", pngPicture(60, 200, solid(BLUE[0], BLUE[1], BLUE[2])))}) {
        auto s = sheetNamed("Bannière");
        s.imageDataUrl = url;
        const auto pdf = pdfOf(s);
        expectColour(pixelAt(pdf, 0, 131, 44), BLUE[0], BLUE[1], BLUE[2], 12);
        expectColour(pixelAt(pdf, 0, 191, 76), BLUE[0], BLUE[1], BLUE[2], 12);
    }
}

// Catches: rows dropped past the picture's limit of 12 (the PDF lists them all), or notes
// written past the foot of the paper instead of going on to a new page.
TEST_F(ProductSheetPdf, EveryRowAndEveryNoteLineIsOnPaper) {
    auto s = sheetNamed("Fiche longue");
    for (int i = 1; i <= 15; ++i) addRow(s, "Ligne " + std::to_string(i), "valeur " + std::to_string(i));
    std::string notes;
    for (int i = 1; i <= 40; ++i) notes += "Paragraphe " + std::to_string(i) + " des notes.\n";
    s.notes = notes;
    const auto pdf = pdfOf(s);
    renderPng(pdf, "product-sheet-long", 60);
    const PdfText text = readPdf(pdf);
    for (int i = 1; i <= 15; ++i) {
        EXPECT_TRUE(text.contains("Ligne " + std::to_string(i) + " valeur " + std::to_string(i)));
    }
    ASSERT_EQ(text.pages.size(), 2u);
    for (int i = 1; i <= 40; ++i) {
        const Placed line = placed(text, "Paragraphe " + std::to_string(i) + " des notes.");
        EXPECT_LE(line.baseline, pdf::A4_HEIGHT - pdf::TABLE_MARGIN + 0.3) << i;
    }
    EXPECT_EQ(placed(text, "Paragraphe 40 des notes.").page, 1);
    EXPECT_EQ(placed(text, "Paragraphe 1 des notes.").page, 0);
}

// Catches: a missing sheet answered with an empty document or an internal error.
TEST_F(ProductSheetPdf, AMissingSheetIsRefused) {
    EXPECT_EQ(refusal("product_sheet_document", {{"id", 42}}), "Fiche produit introuvable.");
    EXPECT_EQ(refusal("advertising_picture_document", {{"id", 42}}), "Fiche produit introuvable.");
}

}  // namespace
}  // namespace koralis::testing
