#pragma once
// The head every report of the shop starts with: a dark band across the top of the page, a
// rosewood stripe under it, and cream texts on the band at the places each report gives.
//
// A report is then a handful of calls on this engine:
//
//     pdf::Document document;
//     document.setInfo("Stocks bas", APP_NAME);
//     pdf::Page& page = document.addA4Page();
//     pdf::drawReportHead(page, {30, 5, {{"LISTE DES STOCKS BAS KORALIS", 14, 17, {17, true}},
//                                        {"Généré le 14/12/2025", 14, 25, {9}}}});
//     pdf::Table table{{{"Catégorie"}, {"Produit"}}, rows};
//     table.style.fontSize = 8;
//     const auto end = pdf::drawTable(page, 44, table);
//     document.page(end.pageIndex).text("Total", 14, end.y + 8, {{9, true}, pdf::WOOD_BROWN});
//     return documentJson({"stocks-bas-koralis.pdf", PDF_MIME_TYPE, document.bytes()});
#include <string>
#include <vector>

#include "core/documents/pdf/document.h"

namespace koralis::pdf {

struct HeadText {
    std::string text;
    double x = 14;
    double y = 0;  // baseline
    Font font;
    Align align = Align::Left;
};

struct ReportHead {
    double bandHeight = 30;
    double stripeHeight = 5;  // 0 for none
    std::vector<HeadText> texts;
};

void drawReportHead(Page& page, const ReportHead& head);

}  // namespace koralis::pdf
