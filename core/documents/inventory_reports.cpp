// The inventory reports: a common head, one table, and for the automatic inventory the totals.
#include "core/documents/inventory_reports.h"

#include "core/api/application.h"
#include "core/common/categories.h"
#include "core/common/dates.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"

namespace koralis {
namespace {

using pdf::Font;
using pdf::TextStyle;

// The table starts 40 mm down, below the 28 mm head band that startReport draws.
constexpr double TABLE_TOP = 40;
// The totals stay within the margin the table keeps at the foot of the page.
constexpr double LAST_TOTALS_BASELINE = pdf::A4_HEIGHT - pdf::TABLE_MARGIN;

// Sets the PDF's title and creator, adds the first A4 page and draws the head with the title and
// the generation time. The returned reference stays valid when the table adds further pages,
// because the document keeps each page behind its own pointer.
pdf::Page& startReport(pdf::Document& document, const std::string& title) {
    document.setInfo(title, APP_NAME);
    pdf::Page& page = document.addA4Page();
    pdf::drawReportHead(page, {28,
                               4,
                               {{title, 14, 16, Font{16, true}},
                                {"Généré le " + formatDateTime(std::optional(nowInstant())), 14,
                                 23, Font{9}}}});
    return page;
}

// Each column gets only its head, so every other column setting keeps its default; only the font
// size, padding and body text style differ between the two reports.
pdf::Table reportTable(std::vector<std::string> heads, double fontSize, double padding) {
    pdf::Table table;
    for (auto& head : heads) table.columns.push_back({std::move(head)});
    table.style.fontSize = fontSize;
    table.style.padding = padding;
    table.style.bodyText = pdf::REPORT_TEXT;
    return table;
}

// Used together with value_or(""), so a missing value and an empty one both print as "-".
std::string orDash(std::string_view text) {
    return text.empty() ? "-" : std::string(text);
}

}  // namespace

// Prints one row per product in the order given. Each value is a unit price times the current
// stock: a buy price of 12 000 with 3 in stock shows 36 000. The totals are printed as the caller
// computed them, not summed here.
std::vector<std::uint8_t> renderAutomaticInventory(const std::vector<InventoryProduct>& products,
                                                   const InventoryTotals& totals) {
    pdf::Document document;
    pdf::Page& page = startReport(document, "INVENTAIRE AUTOMATIQUE KORALIS");
    auto table = reportTable({"Catégorie", "Produit", "Marque / Modèle", "IMEI / Série", "Qté",
                              "P.U Achat", "Valeur Achat", "P.U Vente", "Valeur Vente"},
                             7, 2);
    table.rows.reserve(products.size());
    for (const auto& p : products) {
        // A product without a category is listed under DEFAULT_CATEGORY; brand and model are
        // joined with " / ", and an empty result prints "-".
        table.rows.push_back({p.category.empty() ? std::string(DEFAULT_CATEGORY) : p.category,
                              p.name, orDash(joinPresent({p.brand, p.model}, " / ")),
                              orDash(p.serialNumber.value_or("")),
                              plainNumberText(p.currentStock), formatAriary(p.buyPrice),
                              formatAriary(p.buyPrice * p.currentStock), formatAriary(p.sellPrice),
                              formatAriary(p.sellPrice * p.currentStock)});
    }
    // The returned end tells where the table stopped, possibly on a page after the first.
    const auto end = pdf::drawTable(page, TABLE_TOP, table);
    // The block asks for 12 mm because the three totals sit at y, y + 6 and y + 12; blockBelow
    // returns the page and baseline where they fit above LAST_TOTALS_BASELINE.
    const auto block = pdf::blockBelow(document, end, 8, 12, LAST_TOTALS_BASELINE);
    const TextStyle bold{Font{9, true}, pdf::WOOD_BROWN};
    block.page.text("Total quantité : " + plainNumberText(totals.quantity), 14, block.y, bold);
    block.page.text("Valeur achat : " + formatAriary(totals.buyValue), 14, block.y + 6, bold);
    block.page.text("Valeur vente : " + formatAriary(totals.sellValue), 14, block.y + 12, bold);
    return document.bytes();
}

// The manual log has no totals, so the table's end position is not needed.
std::vector<std::uint8_t> renderManualInventory(const std::vector<ManualInventory>& lines) {
    pdf::Document document;
    pdf::Page& page = startReport(document, "INVENTAIRE MANUEL KORALIS");
    auto table = reportTable({"Date", "Catégorie", "Produit", "Stock théorique", "Stock physique",
                              "Écart", "Commentaire"},
                             8, 2.5);
    table.rows.reserve(lines.size());
    for (const auto& line : lines) {
        // Plain numbers: a surplus has no "+" on paper as it has on the screen.
        table.rows.push_back({formatDateTime(std::optional(line.date)), orDash(line.category.value_or("")),
                              line.productName, plainNumberText(line.theoreticalQty),
                              plainNumberText(line.physicalQty), plainNumberText(line.difference),
                              orDash(line.comment.value_or(""))});
    }
    pdf::drawTable(page, TABLE_TOP, table);
    return document.bytes();
}

// The same search filters both the products and the totals, so the printed totals match the
// printed rows. Any mode other than Automatic gives the manual log.
DocumentFile inventoryDocument(Store& store, InventoryMode mode, std::string_view search) {
    DocumentFile file;
    if (mode == InventoryMode::Automatic) {
        file.fileName = "inventaire-automatique-koralis.pdf";
        file.bytes = renderAutomaticInventory(inventoryProducts(store, search), inventoryTotals(store, search));
    } else {
        file.fileName = "inventaire-manuel-koralis.pdf";
        file.bytes = renderManualInventory(manualInventoryLines(store, search));
    }
    return file;
}

}  // namespace koralis
