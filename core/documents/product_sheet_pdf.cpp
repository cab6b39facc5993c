// The A4 product sheet: the band with the product's name, its fields, its photo, the table of
// characteristics and the advertising notes.
#include "core/api/application.h"
#include "core/common/text.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"
#include "core/documents/picture/picture_format.h"
#include "core/documents/product_sheets.h"

namespace koralis {
namespace {

using pdf::Font;
using pdf::TextStyle;

constexpr double TABLE_TOP = 78;
// The notes keep to the margin the table keeps at the foot of the page.
constexpr double LOWEST_BASELINE = pdf::A4_HEIGHT - pdf::TABLE_MARGIN;
constexpr double NOTES_WIDTH = 180;

const TextStyle FIELD{Font{9, true}, pdf::WOOD_BROWN};

void drawFields(pdf::Page& page, const ProductProfile& sheet) {
    page.text("Catégorie : " + sheet.category, 14, 48, FIELD);
    const std::string brandModel = joinPresent({sheet.brand, sheet.model}, " / ");
    page.text("Marque / Modèle : " + (brandModel.empty() ? "-" : brandModel), 14, 55, FIELD);
    // Each line has its own place, so the advised use stays at 69 when there is no price.
    if (sheet.priceText && !sheet.priceText->empty()) {
        page.text("Prix : " + *sheet.priceText, 14, 62, FIELD);
    }
    if (sheet.targetUse && !sheet.targetUse->empty()) {
        page.text("Usage conseillé : " + *sheet.targetUse, 14, 69, FIELD);
    }
}

// The photo stretched into its box; one that cannot be placed is left out without a word.
void drawPhoto(pdf::Document& document, pdf::Page& page, const std::optional<std::string>& url) {
    if (!url) return;
    const auto parsed = pdf::parseDataUrl(*url);
    if (!parsed) return;
    const auto format = picture::pictureFormat(parsed->bytes);
    if (!format) return;
    try {
        page.image(document.loadImage(*format, parsed->bytes), 130, 43, 62, 46);
    } catch (const pdf::ImageError&) {
    }
}

// Drawn after the photo, so that its first rows lie over the foot of the photo's box.
pdf::TableEnd drawCharacteristics(pdf::Page& page, const ProductProfile& sheet) {
    pdf::Table table;
    table.columns = {{"Caractéristique"}, {"Détail"}};
    for (auto& row : filledCharacteristics(sheet)) {
        table.rows.push_back({std::move(row.label), row.value.empty() ? "-" : std::move(row.value)});
    }
    table.style.fontSize = 8;
    table.style.padding = 3;
    table.style.bodyText = pdf::REPORT_TEXT;
    return pdf::drawTable(page, TABLE_TOP, table);
}

// Long notes go on to a new page rather than off the foot of the paper.
void drawNotes(pdf::Document& document, const pdf::TableEnd& end, const std::string& notes) {
    const TextStyle style{Font{9}, pdf::WOOD_BROWN};
    const double lineHeight = pdf::mm(style.font.size * pdf::LINE_HEIGHT_FACTOR);
    // The heading never stays alone at the foot of a page: it keeps its first line.
    const auto start = pdf::blockBelow(document, end, 10, 6, LOWEST_BASELINE);
    pdf::Page* page = &start.page;
    page->text("Notes publicitaires", 14, start.y, FIELD);
    double y = start.y + 6;
    for (const auto& line : document.encodedLines(notes, style.font, NOTES_WIDTH)) {
        if (y > LOWEST_BASELINE) {
            page = &document.addPage(page->width(), page->height());
            y = pdf::TABLE_MARGIN;
        }
        page->encodedLine(line, 14, y, style);
        y += lineHeight;
    }
}

}  // namespace

std::vector<std::uint8_t> renderProductSheetPdf(const ProductProfile& sheet) {
    pdf::Document document;
    document.setInfo("Fiche produit " + sheet.productName, APP_NAME);
    pdf::Page& page = document.addA4Page();
    pdf::drawReportHead(page, {34,
                               5,
                               {{"FICHE PRODUIT KORALIS", 14, 17, Font{17, true}},
                                {sheet.productName, 14, 27, Font{10, true}}}});
    drawFields(page, sheet);
    drawPhoto(document, page, sheet.imageDataUrl);
    const auto end = drawCharacteristics(page, sheet);
    if (sheet.notes && !sheet.notes->empty()) drawNotes(document, end, *sheet.notes);
    return document.bytes();
}

}  // namespace koralis
