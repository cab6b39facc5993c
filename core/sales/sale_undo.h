#pragma once
// Undoing what a recorded sale did, inside the transaction of the action that modifies or deletes
// it: its goods go back to stock, its money effects are taken back, its lines are removed.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/dates.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// Puts back the units of every line whose product still exists, each with an "ADJUST" movement
// at `at` commented `comment`, and removes the sale's lines.
void returnSaleLines(WriteTx& tx, std::int64_t saleId, const std::string& comment, Instant at);

// Takes back the sale's money effects: its ledger entries go; for a sale on credit, its customer's
// balance goes down by the sale's total (never below 0) and the debts the sale raised go (debt
// payments already made stay in the ledger).
void undoSaleMoney(WriteTx& tx, const Sale& sale);

// Whether a debt's description names the debt of sale `saleId`: "Vente à dette #" followed by the
// sale's number and no further digit, wherever it stands (the owner may have added to the text).
bool describesSaleDebt(std::string_view description, std::int64_t saleId);

// "Vente à dette #12": the description a sale on credit gives its debt.
std::string saleDebtDescription(std::int64_t saleId);

}  // namespace koralis
