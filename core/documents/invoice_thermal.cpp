// The 80 mm thermal receipt: one page as long as its lines need, drawn top to bottom with a
// running position.
#include <algorithm>

#include "core/api/application.h"
#include "core/common/dates.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/documents/invoices.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"
#include "core/documents/pdf/report_head.h"

namespace koralis {
namespace {

using pdf::Align;
using pdf::Font;
using pdf::Rgb;
using pdf::TextStyle;

// The page is 80 mm wide; LEFT and RIGHT leave 4 mm on each side, which gives the 72 mm text width
// that wrapped() and the credit note use.
constexpr double RECEIPT_WIDTH = 80;
constexpr double LEFT = 4;
constexpr double RIGHT = 76;
constexpr double CENTRE = 40;
// Right edges of the quantity and unit-price columns; the total column ends at RIGHT and the name
// column runs from LEFT.
constexpr double QUANTITY_RIGHT = 43;
constexpr double PRICE_RIGHT = 59;

}  // namespace

// At least one line is always counted. Worked: 3 lines without credit give 112 + 24 = 136, raised
// to 150; 6 lines on credit give 112 + 48 + 12 = 172. The 8 per line matches the step the line
// loop takes.
double thermalReceiptHeight(std::size_t lineCount, bool onCredit) {
    const double lines = static_cast<double>(std::max<std::size_t>(lineCount, 1));
    return std::max(150.0, 112 + 8 * lines + (onCredit ? 12 : 0));
}

std::vector<std::uint8_t> renderThermalInvoice(const InvoiceData& data) {
    pdf::Document document;
    document.setInfo("Facture " + data.invoiceNumber, APP_NAME);
    pdf::Page& page = document.addPage(RECEIPT_WIDTH,
                                       thermalReceiptHeight(data.lines.size(), data.sale.isCredit));

    // y is the running baseline in mm from the top; each block below advances it after drawing.
    double y = 8;
    pdf::drawReportHead(
        page,
        pdf::ReportHead{14, 0, {{data.shopName(), CENTRE, y, Font{12, true}, Align::Center}}});
    // The address baseline is set to a fixed 13 mm inside the band, whatever the shop name took.
    y = 13;

    const TextStyle normal{Font{7}, pdf::WOOD_BROWN};
    const TextStyle bold{Font{7, true}, pdf::WOOD_BROWN};
    // Each helper takes the style by value and returns an altered copy, so normal and bold stay
    // unchanged for later lines.
    auto centred = [](TextStyle style, double maxWidth = 0) {
        style.align = Align::Center;
        style.maxWidth = maxWidth;
        return style;
    };
    auto wrapped = [](TextStyle style) {
        style.maxWidth = 72;
        return style;
    };
    auto right = [](TextStyle style) {
        style.align = Align::Right;
        return style;
    };

    // The address line sits inside the 14 mm band: drawn in the band's brown it could not be
    // read, so it takes the cream of the shop name above it.
    page.text(data.shopAddress(), CENTRE, y, centred(TextStyle{Font{7}, pdf::CREAM}, 70));
    y += 4;
    if (!data.shopPhone().empty()) {
        page.text("Tel: " + data.shopPhone(), CENTRE, y, centred(normal));
        y += 4;
    }
    // Rules span the full text width, from LEFT to RIGHT at the current baseline.
    page.rule(LEFT, y, RIGHT, y);
    y += 5;
    page.text("FACTURE PAPIER THERMIQUE", CENTRE, y, centred(bold));
    y += 5;
    page.text("N°: " + data.invoiceNumber, LEFT, y, normal);
    y += 4;
    page.text("Date: " + formatDateTime(std::optional(data.sale.date)), LEFT, y, normal);
    y += 4;
    page.text(
        "Mode: " + (data.sale.isCredit ? std::string("DETTE CLIENT") : data.sale.paymentMethod),
        LEFT, y, normal);
    y += 5;

    page.text("CLIENT", LEFT, y, bold);
    y += 4;
    // Without a customer the receipt names WALK_IN_CUSTOMER, and the contact and address lines are
    // left out.
    page.text(data.customer ? data.customer->name : WALK_IN_CUSTOMER, LEFT, y, wrapped(normal));
    y += 4;
    if (data.customer && !data.customer->phone.empty()) {
        page.text("Contact: " + data.customer->phone, LEFT, y, wrapped(normal));
        y += 4;
    }
    if (data.customer && !data.customer->address.empty()) {
        page.text("Adresse: " + data.customer->address, LEFT, y, wrapped(normal));
        y += 5;
    }

    page.rule(LEFT, y, RIGHT, y);
    y += 4;
    page.text("Article", LEFT, y, bold);
    page.text("Qté", QUANTITY_RIGHT, y, right(bold));
    page.text("P.U", PRICE_RIGHT, y, right(bold));
    page.text("Total", RIGHT, y, right(bold));
    // The column heads sit between two rules: 3 mm down to the second rule, then 4 mm to the first
    // row.
    y += 3;
    page.rule(LEFT, y, RIGHT, y);
    y += 4;

    TextStyle name = normal;
    // Names are capped at 35 mm so a long one wraps onto further lines instead of running into the
    // quantity column.
    name.maxWidth = 35;
    for (const auto& line : data.lines) {
        page.text(line.productName, LEFT, y, name);
        page.text(plainNumberText(line.item.quantity), QUANTITY_RIGHT, y, right(normal));
        page.text(formatAriaryDigits(line.item.priceAtSale), PRICE_RIGHT, y, right(normal));
        page.text(formatAriaryDigits(line.item.priceAtSale * line.item.quantity), RIGHT, y,
                  right(normal));
        // Each row advances a fixed 8 mm, whatever number of lines its name took.
        y += 8;
    }

    page.rule(LEFT, y, RIGHT, y);
    y += 6;
    const TextStyle total{Font{10, true}, pdf::WOOD_BROWN};
    page.text("TOTAL", LEFT, y, total);
    // The total is right-aligned on the same edge as the line totals.
    page.text(formatAriary(data.sale.totalAmount), RIGHT, y, right(total));
    y += 6;

    if (data.sale.isCredit) {
        std::string note = "Dette client";
        if (data.sale.paymentDate) note += " - échéance " + formatDateTime(data.sale.paymentDate);
        // The bold of the total is still in force: the note stands out as a warning.
        page.text(note, LEFT, y, TextStyle{Font{7, true}, pdf::CREDIT_RED, Align::Left, 72});
        y += 6;
    }
    // The closing line is drawn in plain black, centred.
    page.text("Merci de votre confiance !", CENTRE, y,
              TextStyle{Font{7}, Rgb{0, 0, 0}, Align::Center});
    return document.bytes();
}

}  // namespace koralis
