// The journal and the low-stock list: the report head, one table, and for the journal its three
// figures under the table.
#include "core/documents/accounting_reports.h"

#include "core/api/application.h"
#include "core/api/errors.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/dashboard/dashboard_lists.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"

namespace koralis {
namespace {

using pdf::Align;
using pdf::Font;
using pdf::TextStyle;

constexpr double TABLE_TOP = 44;
// The journal's figures stand 10, 16 and 22 mm under its table; the last must stay on the paper,
// within the margin the table keeps at the foot of the page, or the three go to a new page.
constexpr double FIGURES_GAP = 10;
constexpr double FIGURES_STEP = 6;
constexpr double LAST_FIGURE_BASELINE = pdf::A4_HEIGHT - pdf::TABLE_MARGIN;

// Sets the document's info, adds one A4 page and draws the report head with the title at 17 in
// bold 17 pt and the subtitle at 25 in 9 pt, so both reports can start their table at TABLE_TOP,
// below the head.
pdf::Page& startReport(pdf::Document& document, const std::string& title, const std::string& subtitle) {
    document.setInfo(title, APP_NAME);
    pdf::Page& page = document.addA4Page();
    pdf::drawReportHead(page, {30, 5, {{title, 14, 17, Font{17, true}}, {subtitle, 14, 25, Font{9}}}});
    return page;
}

// Gives both reports the same table style (8 pt text, 2.5 padding, report text colour); each
// caller then fills the rows.
pdf::Table reportTable(std::vector<pdf::TableColumn> columns) {
    pdf::Table table;
    table.columns = std::move(columns);
    table.style.fontSize = 8;
    table.style.padding = 2.5;
    table.style.bodyText = pdf::REPORT_TEXT;
    return table;
}

// An empty category, label or brand/model is shown as "-", not as an empty cell.
std::string orDash(std::string_view text) { return text.empty() ? "-" : std::string(text); }

// As the journal shows it: "+" for money in, "-" for anything else.
std::string signedAmount(const JournalLine& line) {
    return (line.type == TransactionType::INCOME ? "+" : "-") + formatAriary(line.amount);
}

}  // namespace

// Renders exactly the lines and figures it is given; it does not filter, sort or total them
// itself.
std::vector<std::uint8_t> renderJournal(const std::vector<JournalLine>& lines, const JournalFigures& figures,
                                        JournalPeriod period, std::string_view search) {
    pdf::Document document;
    // The search is trimmed first, so a search of only spaces shows "aucune" in the subtitle.
    const std::string searched = trimText(search);
    pdf::Page& page = startReport(document, "JOURNAL DES OPÉRATIONS",
                                  "Période : " + std::string(journalPeriodLabel(period)) +
                                      " — Recherche : " + (searched.empty() ? "aucune" : searched));
    auto table = reportTable({{"Date"}, {"Type"}, {"Catégorie"}, {"Libellé"}, {"Montant", 0, Align::Left, Align::Right}});
    table.rows.reserve(lines.size());
    for (const auto& line : lines) {
        table.rows.push_back({formatDateTime(line.date), line.type == TransactionType::INCOME ? "RECETTE" : "DÉPENSE",
                              orDash(line.category), orDash(line.description), signedAmount(line)});
    }
    const auto end = pdf::drawTable(page, TABLE_TOP, table);
    // Asks for a block 12 mm high (two steps), starting 10 mm under the table's end. block.page
    // may be a new page rather than `page`, so the figures are drawn through block.page.
    const auto block = pdf::blockBelow(document, end, FIGURES_GAP, 2 * FIGURES_STEP, LAST_FIGURE_BASELINE);
    const TextStyle bold{Font{9, true}, pdf::WOOD_BROWN};
    block.page.text("Recettes : " + formatAriary(figures.income), 14, block.y, bold);
    block.page.text("Dépenses : " + formatAriary(figures.expense), 14, block.y + FIGURES_STEP, bold);
    block.page.text("Solde net : " + formatAriary(figures.net()), 14, block.y + 2 * FIGURES_STEP, bold);
    return document.bytes();
}

// Writes one row per product in the order given. An empty category shows "Koralis", and brand and
// model are joined by " / ", with "-" when neither is present.
std::vector<std::uint8_t> renderLowStockList(const std::vector<Product>& products, Instant now) {
    pdf::Document document;
    pdf::Page& page = startReport(document, "LISTE DES STOCKS BAS KORALIS", "Généré le " + formatShortDate(now));
    auto table = reportTable({{"Catégorie"}, {"Produit"}, {"Marque / Modèle"}, {"Quantité restante"}});
    table.rows.reserve(products.size());
    for (const auto& p : products) {
        table.rows.push_back({p.category.empty() ? "Koralis" : p.category, p.name,
                              orDash(joinPresent({p.brand, p.model}, " / ")), plainNumberText(p.currentStock)});
    }
    // The table's end is not used, because nothing is drawn under this list.
    pdf::drawTable(page, TABLE_TOP, table);
    return document.bytes();
}

// Reads the lines and the figures separately with the same filter. An empty journal is refused
// before anything is rendered, and the file takes the UTC day of filter.now, not the local day.
DocumentFile journalDocument(Store& store, const JournalFilter& filter) {
    const auto lines = journalLines(store, filter);
    if (lines.empty()) throw UserError("Aucune opération à imprimer selon les critères actuellement affichés.");
    return {"journal-comptable-" + utcDayText(filter.now) + ".pdf", PDF_MIME_TYPE,
            renderJournal(lines, journalFigures(store, filter), filter.period, filter.search)};
}

// Prints every low-stock product through lowStockProducts, not a window of the list. An empty list
// is refused.
DocumentFile lowStockDocument(Store& store) {
    const auto products = lowStockProducts(store);
    if (products.empty()) throw UserError("Aucun stock bas à imprimer.");
    return {"stocks-bas-koralis.pdf", PDF_MIME_TYPE, renderLowStockList(products, nowInstant())};
}

}  // namespace koralis
