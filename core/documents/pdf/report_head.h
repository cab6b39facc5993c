#pragma once
// The head every report of the shop starts with: a dark band across the top of the page, a
// rosewood stripe under it, and cream texts on the band at the places each report gives.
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
