#pragma once
// Recording a sale, new or modified: the one write the owner makes all day, so it is exact and
// never half done. Everything happens in one transaction with one time T:
//
// - a walk-in customer buying on credit becomes a customer contact;
// - a modified sale first gives back what it did (its lines back to stock with "ADJUST"
//   movements, its ledger entries or its debt and balance taken back, its lines removed), then is
//   rewritten under the same number, date and invoice number, in the open cash session;
// - one line, one stock decrease and one "OUT" movement per cart line, in cart order; lines of one
//   product are checked one after the other against the stock the earlier ones left, and a
//   shortage refuses the whole sale;
// - a "RECETTE" entry in the ledger, or the customer's balance raised with a "CREDIT_CLIENT" debt.
#include <cstdint>

#include "core/common/dates.h"
#include "core/sales/sale_request.h"
#include "core/store/store.h"

namespace koralis {

// Answers the sale's identifier (its invoice number's digits). Refuses (UserError, in French):
// no open cash session, a credit for a walk-in customer without a name, a shortage of stock, a
// modified sale that no longer exists, a product sold anew that no longer exists. Refuses
// (ArgumentError) a request no screen makes: no line, a quantity that is not a positive number,
// an unknown payment method, a kept line that is not one of the modified sale's.
std::int64_t validateSale(Store& store, const SaleRequest& request, Instant now);

}  // namespace koralis
