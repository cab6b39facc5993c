// The purchase order: the band, the supplier block, the lines with their estimated prices, the
// estimated total and the footer.
#include "core/documents/purchase_order.h"

#include "core/api/application.h"
#include "core/common/dates.h"
#include "core/common/limits.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"

namespace koralis {
namespace {

using pdf::Align;
using pdf::Font;
using pdf::TextStyle;

// The footer's own colour, used only for the line at FOOTER_BASELINE.
constexpr pdf::Rgb FOOTER_BROWN{120, 79, 67};
// The table starts below the supplier block, whose last line sits at 63.
constexpr double TABLE_TOP = 72;
constexpr double FOOTER_BASELINE = 285;
// The total is the figure the supplier reads last: on the paper, above the footer.
constexpr double LAST_TOTAL_BASELINE = FOOTER_BASELINE - 5;

// Only an absent or empty text becomes "N/A"; a text of spaces is printed as it is, since nothing
// here trims it.
std::string orNotAvailable(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : "N/A";
}

// Four fixed baselines, 6 apart from 45 to 63, so the block's height does not depend on what the
// supplier has filled in.
void drawSupplier(pdf::Page& page, const PurchaseOrderSupplier& supplier) {
    const TextStyle normal{Font{9}, pdf::WOOD_BROWN};
    page.text("FOURNISSEUR", 14, 45, TextStyle{Font{9, true}, pdf::WOOD_BROWN});
    page.text(supplier.name, 14, 51, normal);
    page.text("Contact : " + orNotAvailable(supplier.phone), 14, 57, normal);
    page.text("Adresse : " + orNotAvailable(supplier.address), 14, 63, normal);
}

// One row per line, in the order given. Brand and model are joined by " / ", and a line with
// neither shows "-". Each row's Total is quantity × unit price, the same product
// renderPurchaseOrder adds up.
pdf::TableEnd drawLines(pdf::Page& page, const std::vector<PurchaseOrderLine>& lines) {
    pdf::Table table;
    // The quantity ordered and the money columns line up on their right edge, where the
    // supplier reads figures; their heads stay left like the others.
    table.columns = {{"Catégorie"},
                     {"Produit"},
                     {"Marque / Modèle"},
                     {"Stock actuel"},
                     {"Qté commandée", 0, Align::Left, Align::Right},
                     {"P.U estimé", 0, Align::Left, Align::Right},
                     {"Total", 0, Align::Left, Align::Right}};
    for (const auto& line : lines) {
        const std::string brandModel = joinPresent({line.brand, line.model}, " / ");
        table.rows.push_back({line.category, line.name, brandModel.empty() ? "-" : brandModel,
                              plainNumberText(line.currentStock), plainNumberText(line.quantity),
                              formatAriary(line.unitPrice),
                              formatAriary(line.quantity * line.unitPrice)});
    }
    table.style.fontSize = 8;
    table.style.padding = 2.5;
    table.style.bodyText = pdf::REPORT_TEXT;
    return pdf::drawTable(page, TABLE_TOP, table);
}

}  // namespace

std::vector<std::uint8_t> renderPurchaseOrder(const PurchaseOrder& order) {
    pdf::Document document;
    document.setInfo("Bon de commande " + order.supplier.name, APP_NAME);
    pdf::Page& page = document.addA4Page();
    pdf::drawReportHead(page, {30,
                               5,
                               {{"BON DE COMMANDE KORALIS", 14, 17, Font{17, true}},
                                {"Établi le " + formatDateTime(std::optional(nowInstant())), 14,
                                 25, Font{9}}}});
    drawSupplier(page, order.supplier);
    const auto end = drawLines(page, order.lines);
    // Recomputed with the row formula, so the total is the sum of the printed rows' products: 2 ×
    // 1500 + 3 × 1000 gives 6000.
    double total = 0;
    for (const auto& line : order.lines) total += line.quantity * line.unitPrice;
    // 10 below the table's end and bounded by LAST_TOTAL_BASELINE; the 0 asks blockBelow to keep
    // no following lines with it, where the product sheet's notes ask for 6.
    const auto block = pdf::blockBelow(document, end, 10, 0, LAST_TOTAL_BASELINE);
    block.page.text("TOTAL ESTIMÉ : " + formatAriary(total), 190, block.y,
                    TextStyle{Font{9, true}, pdf::WOOD_BROWN, Align::Right});
    // Drawn on the page holding the total, centred at 105, the middle of the A4 width, at a fixed
    // baseline under LAST_TOTAL_BASELINE.
    block.page.text("Bon de commande établi dans l’application puis exporté automatiquement en PDF.",
                    105, FOOTER_BASELINE, TextStyle{Font{8, true}, FOOTER_BROWN, Align::Center});
    return document.bytes();
}

// Lines are checked in order, each quantity before its unit price, so the message names the first
// line and figure that passes its limit.
void checkWithinShopLimits(const std::vector<PurchaseOrderLine>& lines) {
    double total = 0;
    for (const auto& line : lines) {
        checkWithinLimit(line.quantity, QUANTITY_LIMIT, "La quantité commandée de « " + line.name + " »");
        checkWithinLimit(line.unitPrice, AMOUNT_LIMIT, "Le prix unitaire de « " + line.name + " »");
        total += line.quantity * line.unitPrice;
    }
    // Each line may be within the limits and their product still too large to print exactly.
    checkWithinLimit(total, AMOUNT_LIMIT, "Le total estimé du bon de commande");
}

// Checks run cheapest first: a supplier name that is blank once trimmed (for example "   "), then
// no lines, then the limits. Nothing is rendered until all three pass.
DocumentFile purchaseOrderDocument(const PurchaseOrder& order) {
    if (trimText(order.supplier.name).empty()) {
        throw UserError("Veuillez choisir un fournisseur dans la liste déroulante.");
    }
    if (order.lines.empty()) {
        throw UserError("Veuillez ajouter au moins une ligne dans le bon de commande.");
    }
    checkWithinShopLimits(order.lines);
    // The file name is built from the supplier name as given, not trimmed, while the emptiness
    // test above trims it.
    return {"bon-de-commande-" + fileNamePiece(order.supplier.name) + ".pdf", PDF_MIME_TYPE,
            renderPurchaseOrder(order)};
}

}  // namespace koralis
