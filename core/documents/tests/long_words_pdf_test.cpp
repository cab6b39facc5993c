// Every table of the reports keeps its columns on the paper when a cell holds a word longer than
// the table can give its column: the word is broken over lines, and the figures after it stay
// whole and inside the margins.
#include <gtest/gtest.h>

#include <functional>

#include "core/common/dates.h"
#include "core/documents/accounting_reports.h"
#include "core/documents/inventory_reports.h"
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/table.h"
#include "core/documents/purchase_order.h"
#include "core/documents/tests/pdf_probe.h"

namespace koralis::testing {
namespace {

// W is the widest letter of Helvetica: 100 of them are wider than any report's table.
const std::string LONG_WORD(100, 'W');

std::vector<std::uint8_t> journalWithLongDescription() {
    JournalLine line{nowInstant(), std::string(TransactionType::EXPENSE), 1235, "Transport", LONG_WORD};
    return renderJournal({line}, JournalFigures{1, 0, 1235}, JournalPeriod::All, "");
}

std::vector<std::uint8_t> inventoryWithLongName() {
    InventoryProduct product;
    product.category = "Tablettes";
    product.name = LONG_WORD;
    product.serialNumber = "356789104512345";
    product.currentStock = 2;
    product.buyPrice = 1235;
    product.sellPrice = 1500;
    return renderAutomaticInventory({product}, InventoryTotals{2, 2470, 3000});
}

std::vector<std::uint8_t> purchaseOrderWithLongName() {
    PurchaseOrderLine line;
    line.name = LONG_WORD;
    line.category = "Tablettes";
    line.currentStock = 1;
    line.quantity = 2;
    line.unitPrice = 1235;
    return renderPurchaseOrder({{"Fournisseur"}, {line}});
}

std::vector<std::uint8_t> lowStockWithLongName() {
    Product product;
    product.name = LONG_WORD;
    product.category = "Tablettes";
    product.brand = "Apple";
    product.currentStock = 3;
    return renderLowStockList({product}, nowInstant());
}

// Catches: a column sized to a word wider than the table, which pushes the columns after it
// (the journal's amounts, the inventory's values, the order's totals, the low-stock quantities)
// past the right margin or off the paper, or a broken word that loses letters.
TEST(LongWordsInReports, EveryColumnStaysBetweenTheMargins) {
    struct Case {
        std::string stem;
        std::function<std::vector<std::uint8_t>()> render;
        std::string lastColumn;  // the text of the row's last cell, which must be on the paper whole
    };
    const std::vector<Case> cases{
        {"journal", journalWithLongDescription, "-1.235 Ar"},
        {"automatic-inventory", inventoryWithLongName, "3.000 Ar"},
        {"purchase-order", purchaseOrderWithLongName, "2.470 Ar"},
        {"low-stock", lowStockWithLongName, "3"},
    };
    const double right = pdf::A4_WIDTH - pdf::TABLE_MARGIN;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        const auto pdf = c.render();
        renderPng(pdf, "long-word-" + c.stem, 60);
        const PdfText text = readPdf(pdf);
        std::size_t letters = 0;
        for (const auto& word : text.words) {
            EXPECT_LE(word.xMax, right + 0.3) << word.text;
            EXPECT_GE(word.xMin, pdf::TABLE_MARGIN - 0.3) << word.text;
            if (word.text.find_first_not_of('W') == std::string::npos) letters += word.text.size();
        }
        EXPECT_EQ(letters, LONG_WORD.size());
        const Placed last = placed(text, c.lastColumn);
        EXPECT_LE(last.right, right + 0.3);
    }
}

}  // namespace
}  // namespace koralis::testing
