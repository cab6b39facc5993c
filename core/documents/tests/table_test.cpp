// The table layout on real pages: widths, wrapping, page breaks with the head repeated, and the
// end position it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <sstream>

#include "core/documents/pdf/document.h"
#include "core/documents/pdf/table.h"
#include "core/documents/tests/pdf_probe.h"

namespace koralis::pdf {
namespace {

using testing::PdfText;
using testing::readPdf;

// Positions read back are compared within 0.3 mm, the same allowance as EXPECT_MM.
constexpr double TOLERANCE = 0.3;
// Width between the two table margins of an A4 page; each columnWidths result checked below must
// add up to it.
constexpr double A4_INNER = A4_WIDTH - 2 * TABLE_MARGIN;

// The 0.0 start keeps the sum in double; an int 0 would truncate every partial sum.
double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

Table ledgerTable(int rows) {
    Table table;
    table.columns = {{"Date"}, {"Libellé"}, {"Montant", 0, Align::Left, Align::Right}};
    for (int i = 1; i <= rows; ++i) {
        table.rows.push_back({"14/12/2025", "Opération numéro " + std::to_string(i),
                              std::to_string(i * 1000) + " Ar"});
    }
    table.style.fontSize = 8;
    table.style.padding = 2.5;
    return table;
}

TEST(TableLayout, ALongTableBreaksOntoPagesWithItsHeadRepeated) {
    Document document;
    Page& first = document.addA4Page();
    const Table table = ledgerTable(80);
    // From y 44 mm, 80 rows overflow onto two more pages, and the returned end names the last one,
    // index 2.
    const TableEnd end = drawTable(first, 44, table);
    const auto bytes = document.bytes();
    testing::renderPng(bytes, "table-long", 60);
    const PdfText text = readPdf(bytes);

    ASSERT_EQ(text.pages.size(), 3u);
    EXPECT_EQ(end.pageIndex, 2);
    EXPECT_EQ(document.pageCount(), static_cast<int>(text.pages.size()));
    // The head opens every page: at y 44 on the first, at the top margin on the others.
    const auto heads = text.all("Libellé");
    ASSERT_EQ(heads.size(), text.pages.size());
    for (std::size_t p = 0; p < heads.size(); ++p) {
        EXPECT_EQ(heads[p].page, static_cast<int>(p));
        // Each head word sits within 8 mm below the table's top on its page: y 44 on the first,
        // the top margin elsewhere.
        EXPECT_GT(heads[p].yMin, p == 0 ? 44 : TABLE_MARGIN);
        EXPECT_LT(heads[p].yMax, (p == 0 ? 44 : TABLE_MARGIN) + 8);
    }
    // Every row once, in order, above the bottom margin, under its page's head.
    double previousY = 0;
    int previousPage = 0;
    for (int i = 1; i <= 80; ++i) {
        // phrase needs both words on one line, so this also catches a label split across lines or
        // pages.
        const auto row = text.phrase("Opération numéro " + std::to_string(i));
        ASSERT_TRUE(row) << i;
        const auto& word = row->first;
        EXPECT_LT(word.yMax, A4_HEIGHT - TABLE_MARGIN) << i;
        EXPECT_GT(word.yMin, heads[word.page].yMax) << i;
        // Order holds when a row is on a later page, or lower down on the same page.
        EXPECT_TRUE(word.page > previousPage ||
                    (word.page == previousPage && word.yMin > previousY))
            << i;
        previousPage = word.page;
        previousY = word.yMin;
    }
    // The end is just below the last row, on the last page.
    const auto last = text.phrase("Opération numéro 80");
    // end.y lies below the last row's text, by less than two 2.5 mm paddings plus 1 mm, 6 mm in
    // all.
    EXPECT_GT(end.y, last->first.yMax);
    EXPECT_LT(end.y, last->first.yMax + 2 * 2.5 + 1);
}

TEST(TableLayout, FixedWidthsAreKept) {
    Document document;
    Page& page = document.addA4Page();
    Table table;
    table.columns = {{"Désignation", 86, Align::Left, Align::Left},
                     {"Qté", 18, Align::Center, Align::Center},
                     {"P.U", 38, Align::Right, Align::Right},
                     {"Total", 38, Align::Right, Align::Right}};
    table.rows = {{"Un article au nom bien plus long que sa colonne ne le permet sur une ligne",
                   "3", "1.000 Ar", "3.000 Ar"}};
    table.style.padding = 3;
    // Fixed widths come back unchanged although the first column's text is far longer than 86 mm;
    // they add up to 180 mm, the right edge checked with Total.
    EXPECT_EQ(columnWidths(document, table, A4_WIDTH), std::vector<double>({86, 18, 38, 38}));
    drawTable(page, 78, table);
    const PdfText text = readPdf(document.bytes());
    const double left = TABLE_MARGIN;
    EXPECT_NEAR(text.only("Désignation").xMin, left + 3, TOLERANCE);
    const auto qte = text.only("Qté");
    // Qté is centred in its 18 mm column: left + 86 + 9.
    EXPECT_NEAR((qte.xMin + qte.xMax) / 2, left + 86 + 9, TOLERANCE);
    // P.U ends at its column's right edge, left + 86 + 18 + 38, less the 3 mm padding.
    EXPECT_NEAR(text.only("P.U").xMax, left + 86 + 18 + 38 - 3, TOLERANCE);
    EXPECT_NEAR(text.only("Total").xMax, left + 180 - 3, TOLERANCE);
    // The long name stays inside its 86 mm (less padding) by taking two lines.
    double rightmost = 0;
    std::set<double> lines;
    for (const auto& word : text.words) {
        // Words left of the first column's edge and below y 85, past the head drawn at 78, are the
        // first column's body text; baselines rounded to whole millimetres count each wrapped line
        // once.
        if (word.xMin < left + 86 && word.yMin > 85) {
            rightmost = std::max(rightmost, word.xMax);
            lines.insert(std::round(word.baseline()));
        }
    }
    // 0.01 mm absorbs rounding in the read-back boxes.
    EXPECT_LE(rightmost, left + 86 - 3 + 0.01);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(TableLayout, AutomaticWidthsShareTheWidthByContent) {
    Document document;
    struct Case {
        std::string name;
        std::vector<TableColumn> columns;
        std::vector<std::vector<std::string>> rows;
    };
    const std::vector<Case> cases = {
        {"short content widened in proportion",
         {{"A"}, {"Deux mots"}, {"C"}},
         {{"un", "deux trois", "quatre"}}},
        {"long content narrowed in proportion",
         {{"Produit"}, {"Commentaire"}},
         {{std::string(60, 'x') + " " + std::string(40, 'y'),
           "Un commentaire très long qui prend beaucoup de place sur la ligne et bien plus "
           "encore, assez pour dépasser toute la largeur de la page à lui seul"}}},
        {"a narrow column held at its longest word",
         {{"IMEI"}, {"Description"}},
         {{"356938035643809",
           "Une description si longue qu'elle réclamerait à elle seule plusieurs fois la largeur "
           "d'une page A4 entière si on la laissait faire, ce qui ne doit pas écraser la colonne "
           "voisine au point de couper son numéro en morceaux illisibles"}}},
        {"fixed and automatic together",
         {{"Fixe", 50}, {"Auto"}, {"Auto aussi"}},
         {{"x", "quelques mots ici", "et là"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        table.columns = c.columns;
        table.rows = c.rows;
        const auto widths = columnWidths(document, table, A4_WIDTH);
        ASSERT_EQ(widths.size(), c.columns.size());
        EXPECT_NEAR(sum(widths), A4_INNER, 1e-6);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (c.columns[i].width > 0) {
                EXPECT_EQ(widths[i], c.columns[i].width);
                continue;
            }
            // Never below the longest word of the column, padding included.
            double longestWord = 0;
            for (const auto& row : c.rows) {
                std::istringstream words(row[i]);
                for (std::string word; words >> word;) {
                    // Each word is measured at Font{10}; adding padding on both sides gives the
                    // floor under which the column would have to break it.
                    longestWord = std::max(longestWord, document.textWidth(word, Font{10}));
                }
            }
            EXPECT_GE(widths[i] + 1e-6, longestWord + 2 * table.style.padding) << i;
        }
    }
    // With room to spare, the share follows the preferred widths: a column whose text is twice as
    // long is twice as wide.
    Table proportional;
    proportional.columns = {{""}, {""}};
    // Zero padding makes the widths depend on the text alone: "abcdabcd" measures twice "abcd", so
    // A4_INNER splits into one third and two thirds.
    proportional.style.padding = 0;
    proportional.rows = {{"abcd", "abcdabcd"}};
    const auto widths = columnWidths(document, proportional, A4_WIDTH);
    EXPECT_NEAR(widths[1], 2 * widths[0], 1e-6);
}

// Catches: a column sized to a word wider than the table, which pushes the columns after it off
// the paper; a breaking column that takes all the room and leaves a date or an amount split over
// two lines when it fits on one; a word broken that could stay whole beside the breaking one.
TEST(TableLayout, AWordWiderThanTheTableIsBrokenAndTheOtherColumnsKeepTheirText) {
    Document document;
    Table table;
    table.columns = {{"Date"}, {"Libellé"}, {"IMEI"}, {"Montant"}};
    table.rows = {{"16/12/2026 09:05", std::string(100, 'W'), "356938035643809", "-1.235 Ar"},
                  {"15/12/2026 18:40", "Loyer", "-", "-400.000 Ar"}};
    // Column 1 holds 100 W's, wider than the whole table, so it must break while the date, IMEI
    // and amount keep their one-line widths.
    const auto widths = columnWidths(document, table, A4_WIDTH);
    EXPECT_NEAR(sum(widths), A4_INNER, 1e-6);
    const double padding = 2 * table.style.padding;
    // Columns 0, 2 and 3 are exactly their widest single line over both rows plus padding on both
    // sides.
    for (std::size_t i : {0u, 2u, 3u}) {
        double line = 0;
        for (const auto& row : table.rows) line = std::max(line, document.textWidth(row[i], Font{10}));
        EXPECT_NEAR(widths[i], line + padding, 1e-6) << i;
    }
    // Column 1 ends narrower than its own word, which is therefore broken.
    EXPECT_LT(widths[1], document.textWidth(table.rows[0][1], Font{10}));

    // When the others' single lines do not leave room either, they keep their longest words whole.
    std::string notes = "16/12/2026 09:05";
    // Thirty more words make the date column's single line long enough to compete for room.
    for (int i = 0; i < 30; ++i) notes += " note";
    table.rows[0][0] = notes;
    // The IMEI cell gets words of 35 and 30 characters; the longer must still fit whole.
    table.rows[0][2] = "356938035643809 " + std::string(35, 'x') + " " + std::string(30, 'y');
    const auto narrowed = columnWidths(document, table, A4_WIDTH);
    EXPECT_NEAR(sum(narrowed), A4_INNER, 1e-6);
    EXPECT_GE(narrowed[2] + 1e-6, document.textWidth(std::string(35, 'x'), Font{10}) + padding);
    // -400.000 is the amount column's longest word, since its values split at the space before Ar.
    EXPECT_GE(narrowed[3] + 1e-6, document.textWidth("-400.000", Font{10}) + padding);
}

TEST(TableLayout, LongWordsTakeTheirOwnLine) {
    Document document;
    Page& page = document.addA4Page();
    Table table;
    // Column 0 is fixed at 40 mm; with 2 mm padding on each side 36 mm remain for text.
    table.columns = {{"Référence", 40}, {"Note"}};
    table.rows = {{"le Anticonstitutionnellement fin", "ok"},
                  {"SN 356938035643809356938035643809356938", "ok"}};
    table.style.padding = 2;
    table.style.fontSize = 9;  // the long word (35.3 mm) fits the 36 mm inside the cell
    drawTable(page, 40, table);
    const PdfText text = readPdf(document.bytes());
    const auto le = text.only("le");
    const auto word = text.only("Anticonstitutionnellement");
    const auto fin = text.only("fin");
    // The long word cannot share a line with le or fin, so the three sit on three lines more than
    // 1 mm apart.
    EXPECT_GT(word.baseline(), le.baseline() + 1);
    EXPECT_GT(fin.baseline(), word.baseline() + 1);
    // The serial number is cut into pieces that each fit, and nothing of it is lost.
    std::string serial;
    for (const auto& w : text.words) {
        // Digit-only words inside the first column are the serial's pieces; SN is left out because
        // it has letters.
        if (w.text.find_first_not_of("0123456789") == std::string::npos &&
            w.xMin < TABLE_MARGIN + 40) {
            // Concatenated in pdftotext's order, the pieces match the serial only when no digit is
            // lost or repeated.
            serial += w.text;
            // Each piece stays inside the column less its 2 mm right padding.
            EXPECT_LE(w.xMax, TABLE_MARGIN + 40 - 2 + 0.01);
        }
    }
    EXPECT_EQ(serial, "356938035643809356938035643809356938");
}

TEST(TableLayout, TheHeadIsNeverLeftAloneAtTheFootOfAPage) {
    Document document;
    Page& page = document.addA4Page();
    // From 280 mm, near the foot of an A4 page, the head and first row cannot both fit, so the
    // whole table starts on the second page, index 1.
    const TableEnd end = drawTable(page, 280, ledgerTable(3));
    const PdfText text = readPdf(document.bytes());
    ASSERT_EQ(text.pages.size(), 2u);
    EXPECT_EQ(text.only("Libellé").page, 1);
    EXPECT_EQ(end.pageIndex, 1);
}

TEST(TableLayout, ARowHigherThanAPageIsSplitBetweenItsLines) {
    Document document;
    // An 80 by 100 mm page with 10 mm margins leaves 80 mm of height, far less than the 300-word
    // row needs.
    Page& page = document.addPage(80, 100);
    Table table;
    table.columns = {{"Texte"}};
    std::string longText;
    for (int i = 1; i <= 300; ++i) longText += "mot" + std::to_string(i) + " ";
    table.rows = {{"avant"}, {longText}, {"après"}};
    table.style.marginTop = table.style.marginBottom = 10;
    table.style.marginLeft = table.style.marginRight = 10;
    // Drawing starts at y 20, below the top margin of 10.
    const TableEnd end = drawTable(page, 20, table);
    const auto bytes = document.bytes();
    testing::renderPng(bytes, "table-split-row", 60);
    const PdfText text = readPdf(bytes);
    EXPECT_GE(text.pages.size(), 3u);
    EXPECT_EQ(end.pageIndex, static_cast<int>(text.pages.size()) - 1);
    // Each word exactly once: the split neither drops nor repeats a line at a page break.
    for (int i = 1; i <= 300; ++i) EXPECT_EQ(text.all("mot" + std::to_string(i)).size(), 1u) << i;
    // No word may pass the bottom margin at 90 mm, allowing 0.5 mm for read-back rounding.
    for (const auto& word : text.words) EXPECT_LT(word.yMax, 100 - 10 + 0.5) << word.text;
    // The row after the split lands on the last page, the one the end reports.
    EXPECT_EQ(text.only("après").page, end.pageIndex);
}

TEST(TableLayout, AnEmptyTableIsItsHead) {
    Document document;
    Page& page = document.addA4Page();
    Table table = ledgerTable(0);
    const TableEnd end = drawTable(page, 40, table);
    EXPECT_EQ(end.pageIndex, 0);
    // The head's height: one line of 8 pt text converted to mm, plus 2.5 mm padding above and
    // below.
    const double headHeight = 8 * LINE_HEIGHT_FACTOR / POINTS_PER_MM + 2 * 2.5;
    EXPECT_NEAR(end.y, 40 + headHeight, 1e-6);
    // With no rows the head's three titles still appear as one line.
    EXPECT_TRUE(readPdf(document.bytes()).contains("Date Libellé Montant"));
}

}  // namespace
}  // namespace koralis::pdf
