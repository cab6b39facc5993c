/*
 * Paints the band, then the stripe just below it when stripeHeight is above 0, then each text in
 * cream, drawn last so the texts lie over the fills.
 */
#include "core/documents/pdf/report_head.h"

#include "core/documents/pdf/palette.h"

namespace koralis::pdf {

void drawReportHead(Page& page, const ReportHead& head) {
    page.fillRect(0, 0, page.width(), head.bandHeight, WOOD_BROWN);
    if (head.stripeHeight > 0) {
        page.fillRect(0, head.bandHeight, page.width(), head.stripeHeight, ROSEWOOD);
    }
    for (const auto& text : head.texts) {
        page.text(text.text, text.x, text.y, TextStyle{text.font, CREAM, text.align});
    }
}

}  // namespace koralis::pdf
