// The A4 invoice: the shop's band with its logo and title block, the sale's details and
// customer, the lines table, the totals and the footer, on one page unless the lines run on.
#include <optional>

#include "core/api/application.h"
#include "core/common/dates.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/documents/invoices.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/palette.h"
#include "core/documents/pdf/report_head.h"
#include "core/documents/pdf/table.h"

namespace koralis {
namespace {

using pdf::Align;
using pdf::Font;
using pdf::Rgb;
using pdf::TextStyle;

constexpr Rgb SLATE_DARK{30, 41, 59};
constexpr Rgb SLATE{100, 116, 139};
constexpr Rgb SLATE_LIGHT{148, 163, 184};
// The lowest baseline for the totals: a line above the footer's first line (280).
constexpr double LAST_TOTALS_BASELINE = 275;

// The logo is read as its data-URL prefix declares; one that cannot be decoded is left out.
std::optional<pdf::Image> loadLogo(pdf::Document& document, const std::string& logo) {
    try {
        return document.loadDataUrlImage(logo, pdf::declaredImageFormat(logo));
    } catch (const pdf::ImageError&) {
        return std::nullopt;
    }
}

std::string paymentModeText(const Sale& sale) {
    return sale.isCredit ? "DETTE CLIENT" : upperText(sale.paymentMethod);
}

std::string orNotAvailable(const std::string& text) {
    return text.empty() ? "N/A" : text;
}

void drawHeader(pdf::Document& document, pdf::Page& page, const InvoiceData& data) {
    const bool logoConfigured = data.config && !data.config->logo.empty();
    const auto logo = logoConfigured ? loadLogo(document, data.config->logo) : std::nullopt;
    // The title block moves right of the logo's place whenever one is configured, and rises
    // only when the logo is actually there.
    const double x = logoConfigured ? 130 : 105;
    const double y = logo ? 12 : 20;
    pdf::ReportHead head{34, 4, {}};
    head.texts.push_back({"FACTURE", x, y, Font{20}, Align::Center});
    head.texts.push_back({data.shopName(), x, y + 8, Font{10}, Align::Center});
    head.texts.push_back({data.shopAddress(), x, y + 13, Font{10}, Align::Center});
    if (!data.shopPhone().empty()) {
        head.texts.push_back({"Tél: " + data.shopPhone(), x, y + 18, Font{9}, Align::Center});
    }
    pdf::drawReportHead(page, head);
    if (logo) page.image(*logo, 14, 7, 30, 20);
}

void drawDetails(pdf::Page& page, const InvoiceData& data) {
    const TextStyle details{Font{9}, pdf::WOOD_BROWN};
    page.text("N° FACTURE: " + data.invoiceNumber, 20, 50, details);
    page.text("DATE: " + formatDateTime(std::optional(data.sale.date)), 20, 55, details);
    page.text("MODE DE PAIEMENT: " + paymentModeText(data.sale), 20, 60, details);

    page.text("CLIENT:", 140, 50, details);
    if (!data.customer) {
        page.text("CLIENT DE PASSAGE", 140, 55, details);
        return;
    }
    page.text(upperText(data.customer->name), 140, 55,
              TextStyle{Font{11}, SLATE_DARK, Align::Left, 55});
    const TextStyle contact{Font{9}, SLATE, Align::Left, 55};
    page.text("Contact: " + orNotAvailable(data.customer->phone), 140, 63, contact);
    page.text("Adresse: " + orNotAvailable(data.customer->address), 140, 68, contact);
}

pdf::TableEnd drawLines(pdf::Page& page, const InvoiceData& data) {
    pdf::Table table;
    table.columns = {{"Désignation", 86, Align::Left, Align::Left},
                     {"Qté", 18, Align::Center, Align::Center},
                     {"P.U (Ar)", 38, Align::Right, Align::Right},
                     {"Total (Ar)", 38, Align::Right, Align::Right}};
    for (const auto& line : data.lines) {
        table.rows.push_back({line.productName, plainNumberText(line.item.quantity),
                              formatAriary(line.item.priceAtSale),
                              formatAriary(line.item.priceAtSale * line.item.quantity)});
    }
    table.style.fontSize = 9;
    table.style.padding = 3;
    table.style.valign = pdf::VAlign::Middle;
    return pdf::drawTable(page, 78, table);
}

// Below the table, on the page where it ended; the stored total already includes the tax.
void drawTotals(pdf::Page& page, double y, const InvoiceData& data) {
    const double total = data.sale.totalAmount;
    if (data.vatRate > 0) {
        const TextStyle tax{Font{10}, SLATE, Align::Right};
        const double beforeTax = total / (1 + data.vatRate / 100);
        page.text("TOTAL HT: " + formatAriary(beforeTax), 190, y, tax);
        y += 6;
        page.text(
            "TVA (" + plainNumberText(data.vatRate) + "%): " + formatAriary(total - beforeTax), 190,
            y, tax);
        y += 8;
    }
    page.text("TOTAL À PAYER: " + formatAriary(total), 190, y,
              TextStyle{Font{12, true}, pdf::WOOD_BROWN, Align::Right});
    y += 7;
    if (data.sale.isCredit) {
        std::string note = "NB: Règlement de dette";
        if (data.sale.paymentDate) {
            note += " - échéance " + formatDateTime(data.sale.paymentDate);
        }
        page.text(note, 190, y, TextStyle{Font{10, true}, pdf::CREDIT_RED, Align::Right});
    }
}

}  // namespace

std::vector<std::uint8_t> renderA4Invoice(const InvoiceData& data) {
    pdf::Document document;
    document.setInfo("Facture " + data.invoiceNumber, APP_NAME);
    pdf::Page& first = document.addA4Page();
    drawHeader(document, first, data);
    drawDetails(first, data);
    const auto end = drawLines(first, data);
    // The amount to pay must be on the paper and clear of the footer: when the table ends too
    // low for the whole totals block, the block goes to the top of a page of its own.
    const double blockHeight = (data.vatRate > 0 ? 14 : 0) + (data.sale.isCredit ? 7 : 0);
    const auto totals = pdf::blockBelow(document, end, 10, blockHeight, LAST_TOTALS_BASELINE);
    drawTotals(totals.page, totals.y, data);
    const TextStyle footer{Font{8}, SLATE_LIGHT, Align::Center};
    totals.page.text("Merci de votre confiance !", 105, 280, footer);
    totals.page.text("Facture générée numériquement via " + data.shopName(), 105, 285, footer);
    return document.bytes();
}

}  // namespace koralis
