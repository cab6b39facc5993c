/*
 * Reverses a recorded sale's effects inside the caller's write transaction. returnSaleLines reads
 * the sale's lines, puts their units back to stock, and only then deletes them. undoSaleMoney
 * deletes the sale's ledger entries and, for a sale on credit, lowers the customer's balance and
 * deletes the debts whose description describesSaleDebt recognizes as the text saleDebtDescription
 * builds.
 */
#include "core/sales/sale_undo.h"

#include <algorithm>

#include "core/common/limits.h"
#include "core/sales/sale_lines.h"
#include "core/store/record_json.h"

namespace koralis {

void returnSaleLines(WriteTx& tx, std::int64_t saleId, const std::string& comment, Instant at) {
    for (const auto& line : recordedLines(tx.store(), saleId)) {
        const auto product = tx.store().get<Product>(line.productId);
        // A product deleted since has no stock to take the units back.
        if (!product) continue;
        const double before = product->currentStock;
        const double after = before + line.quantity;
        // Checked before this line's movement is written.
        checkWithinLimit(after, QUANTITY_LIMIT, "Le stock obtenu");
        // The returned units are valued at the line's recorded cost.
        moveStock(tx, *product, after, line.quantity, MovementType::ADJUST, lineCost(line, product), comment, at);
    }
    tx.removeWhere(SaleItem::TABLE, "saleId", saleId);
}

void undoSaleMoney(WriteTx& tx, const Sale& sale) {
    // A sale without an id matches entries referenced as 0.
    const std::int64_t saleId = sale.id.value_or(0);
    // The literal lets SQLite use the index of the ledger's sale entries.
    auto& entries = tx.db().cached("DELETE FROM financialTransactions WHERE referenceType = '" +
                                   std::string(ReferenceType::SALE) + "' AND referenceId = ?");
    entries.bind(1, saleId).run();
    // The table is marked as touched only when some entry was actually deleted.
    if (tx.db().changes() > 0) tx.touched(FinancialTransaction::TABLE);

    // A cash sale, or a credit sale without a customer, has no balance or debt to undo.
    if (!sale.isCredit || !sale.customerId) return;
    if (const auto customer = tx.store().get<Contact>(*sale.customerId)) {
        tx.update(Contact::TABLE, *sale.customerId,
                  {{"balance", numberJson(std::max(0.0, customer->balance - sale.totalAmount))}});
    }
    std::vector<std::int64_t> raised;
    // Every debt of the contact is scanned and matched by its text, since debts hold no sale
    // reference.
    auto& debts = tx.db().cached("SELECT id, description FROM credits WHERE contactId = ?");
    debts.bind(1, *sale.customerId);
    while (debts.step()) {
        if (describesSaleDebt(debts.text(1), saleId)) raised.push_back(debts.integer(0));
    }
    // Resets the cached statement so its next use starts from a fresh step.
    debts.reset();
    tx.removeMany(Credit::TABLE, raised);
}

std::string saleDebtDescription(std::int64_t saleId) { return "Vente à dette #" + std::to_string(saleId); }

bool describesSaleDebt(std::string_view description, std::int64_t saleId) {
    const std::string mark = saleDebtDescription(saleId);
    // Tries every occurrence: for sale 1, a text holding the mark for sale 12 first and sale 1
    // later still matches.
    for (auto at = description.find(mark); at != std::string_view::npos; at = description.find(mark, at + 1)) {
        const auto after = at + mark.size();
        // "#1" must not find the debt of sale 12.
        if (after == description.size() || description[after] < '0' || description[after] > '9') return true;
    }
    return false;
}

}  // namespace koralis
