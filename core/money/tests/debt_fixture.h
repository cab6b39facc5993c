#pragma once
// A shop with contacts, debts placed at chosen dates and deadlines, and helpers that read a debt
// and a balance back from the file.
#include <optional>
#include <string>

#include "core/api/errors.h"
#include "core/money/debt_settlement.h"
#include "core/money/shifts.h"
#include "core/money/tests/money_fixture.h"

namespace koralis::testing {

// 14/12/2025 09:05 UTC, the fixtures' "now".
inline constexpr Instant NOW{1765703100000};
inline constexpr std::int64_t HOUR_MS = 3600000;
inline constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

class DebtTest : public MoneyTest {
protected:
    std::int64_t contact(const std::string& name, std::string_view type = ContactType::CUSTOMER) {
        return run("add_contact", {{"name", name}, {"type", type}})["id"].get<std::int64_t>();
    }

    // A debt as a credit sale or an earlier form left it: dated `date`, nothing paid, no
    // remainingAmount, the contact's balance untouched.
    std::int64_t debtOn(std::int64_t contactId, double amount, Instant date, std::optional<Instant> due = std::nullopt,
                        std::string_view type = CreditType::CUSTOMER_CREDIT, std::string description = "") {
        Credit debt;
        debt.contactId = contactId;
        debt.type = std::string(type);
        debt.amount = amount;
        debt.originalAmount = amount;
        debt.date = date;
        debt.dueDate = due;
        debt.status = std::string(CreditStatus::PENDING);
        debt.description = std::move(description);
        return store().transact([&](WriteTx& tx) { return tx.insert(debt); });
    }

    Credit debt(std::int64_t id) { return *store().get<Credit>(id); }
    double balance(std::int64_t contactId) { return store().get<Contact>(contactId)->balance; }
    std::int64_t ledgerEntries() { return store().count(FinancialTransaction::TABLE); }

    void openSession() { openCashSession(store(), 0, NOW); }

    SettlementResult settle(std::int64_t contactId, double amount, SettlementScope scope = SettlementScope::AllUnpaid,
                            bool addToAccounting = true, std::optional<std::string> nextDay = std::nullopt,
                            std::string reason = "") {
        return settleDebts(store(), {contactId, scope, amount, std::move(reason), std::move(nextDay), addToAccounting},
                           NOW);
    }

    // The text of a settlement's refusal.
    std::string settlementRefusal(std::int64_t contactId, double amount, SettlementScope scope,
                                  bool addToAccounting = true) {
        try {
            settle(contactId, amount, scope, addToAccounting);
        } catch (const UserError& error) {
            return error.what();
        }
        ADD_FAILURE() << "the settlement was accepted";
        return {};
    }
};

}  // namespace koralis::testing
