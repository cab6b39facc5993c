#pragma once
// Debts recorded by hand on the debts screen: a customer's debt to the shop ("CREDIT_CLIENT") or
// the shop's debt to a supplier ("CREDIT_FOURNISSEUR").
//
// Recording a debt moves its contact's balance by its type; editing or deleting one never moves a
// balance, and editing never touches what was already paid (remainingAmount, paymentHistory).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/dates.h"
#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// What the debt form holds. The deadline is a local calendar day (YYYY-MM-DD) and a local clock
// time (HH:MM) beside it.
struct DebtFields {
    std::optional<std::int64_t> contactId;  // nullopt while "-- Choisir un contact --"
    std::string type;                       // CreditType::CUSTOMER_CREDIT or SUPPLIER_CREDIT
    double amount = 0;                      // NaN when the field could not be read
    std::string description;                // as typed
    std::string dueDay;                     // empty: no deadline
    std::string dueTime;
};

// The deadline the form describes: nullopt without a day. A day without a time is refused
// (UserError) rather than stored as a deadline that never falls due.
std::optional<Instant> debtDeadline(const DebtFields& fields);

// Adds a "PENDING" debt dated `now`; a contact that exists has its balance raised (customer debt)
// or lowered (supplier debt) by the amount, in the same transaction.
Credit recordDebt(Store& store, const DebtFields& fields, Instant now);

// Rewrites the form's fields of debt `id` (contact, type, amount and originalAmount, deadline,
// description), keeping its date, status, remainingAmount and paymentHistory. A debt deleted
// meanwhile is not brought back: nothing is written and nullopt is answered.
std::optional<Credit> updateDebt(Store& store, std::int64_t id, const DebtFields& fields, Instant now);

// Removes the debts in one transaction; no balance and no ledger entry moves.
void deleteDebts(Store& store, const std::vector<std::int64_t>& ids);

// `balance` moved by `change`, refused (UserError) when the result passes the shop's limit.
double movedBalance(double balance, double change);

}  // namespace koralis
