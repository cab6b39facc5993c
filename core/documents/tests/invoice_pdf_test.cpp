// The invoices as a reader sees them: words and their places on the real PDF, for sales built in
// a real store and printed through the invoice_document command.
#include <gtest/gtest.h>

#include "core/documents/tests/pdf_probe.h"
#include "core/sales/tests/invoice_fixture.h"

namespace koralis {
namespace {

using testing::InvoiceFixture;
using testing::readPdf;
using testing::renderPng;

class InvoicePdf : public InvoiceFixture {};

TEST_F(InvoicePdf, Smoke) {
    configure({{"tvaPercentage", 20}, {"shopPhone", "034 12 345 67"}});
    const auto contact = addContact("Rasoa Hérivelo", "032 11 222 33", "Lot IVG 12 Ambohijatovo");
    const auto sale = addSale({{{"iPhone 15 Pro Max 256 Go – Titane naturel", 1, 100000},
                                {"Coque silicone « premium »", 2, 10000}},
                               0, "ESPECE", true, "2026-01-10T00:00:00.000Z", contact});
    renderPng(invoice(sale, "A4"), "smoke-a4");
    renderPng(invoice(sale, "THERMAL"), "smoke-thermal", 200);
}

}  // namespace
}  // namespace koralis
