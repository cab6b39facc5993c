/*
 * Places a settlement amount on a contact's debts inside one store transaction. It rebuilds the
 * contact's group, with all its debts or only the overdue ones, orders the debts to pay oldest
 * first and checks the amount against what they still owe. Each piece is appended to its debt's
 * payment history, sets that debt's status and remaining amount, and moves the contact's balance.
 * Amounts are rounded to thousandths at each step so that sums and remainders compare exactly.
 */
#include "core/money/debt_settlement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/api/errors.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/money/debt_groups.h"
#include "core/money/debts.h"
#include "core/money/shifts.h"
#include "core/store/records.h"

namespace koralis {

namespace {

constexpr const char* NO_OPEN_SHIFT =
    "Aucune recette ouverte. Veuillez ouvrir une recette avant de régler avec impact comptable.";

// Amounts are placed in thousandths of an ariary, the finest step the shop's limits keep exact: a
// payment of 0.3 over debts of 0.1 and 0.2 then clears both instead of leaving 0.00000000000000003.
double inThousandths(double amount) { return std::round(amount * 1000) / 1000; }

struct DebtToPay {
    Credit record;
    double outstanding;
};

// The debts the settlement pays, in the group's order, with what each still owes.
std::vector<DebtToPay> debtsToPay(Store& store, const DebtGroup& group, SettlementScope scope) {
    std::vector<DebtToPay> debts;
    for (const auto& line : group.debts) {
        // A debt the store no longer has is left out rather than recreated.
        if (scope == SettlementScope::AllUnpaid && line.status == CreditStatus::PAID) continue;
        auto record = store.get<Credit>(line.id);
        if (record) debts.push_back({std::move(*record), line.outstanding});
    }
    // Oldest first; debts of the same date keep their group order.
    std::stable_sort(debts.begin(), debts.end(),
                     [](const DebtToPay& a, const DebtToPay& b) { return a.record.date < b.record.date; });
    return debts;
}

nlohmann::json paymentEntry(double piece, Instant now, std::optional<Instant> nextDate, const std::string& reason) {
    nlohmann::json entry = {{"amount", piece}, {"paymentDate", isoUtcText(now)}};
    if (nextDate) entry["nextDueDate"] = isoUtcText(*nextDate);
    if (!reason.empty()) entry["reason"] = reason;
    return entry;
}

std::string ledgerDescription(const std::string& contactName, const std::string& reason) {
    std::string description = "Règlement dette — " + contactName;
    if (!reason.empty()) description += " — Motif : " + reason;
    return description;
}

}  // namespace

SettlementResult settleDebts(Store& store, const SettlementRequest& request, Instant now) {
    const std::string reason = trimText(request.reason);
    std::optional<Instant> nextDate;
    // An empty day text counts as no next date. A non-empty one that does not parse is refused
    // before anything is written.
    if (request.nextPaymentDay && !request.nextPaymentDay->empty()) {
        nextDate = utcDayStart(*request.nextPaymentDay);
        if (!nextDate) throw UserError("La date prévue du prochain règlement n'est pas valide.");
    }
    const bool fromBanner = request.scope == SettlementScope::Overdue;

    return store.transact([&](WriteTx& tx) {
        Store& current = tx.store();
        // Read inside the transaction: the session may have been closed since the dialog opened.
        const auto shift = openShift(current);
        if (request.addToAccounting && !shift) throw UserError(NO_OPEN_SHIFT);

        const auto group = fromBanner ? overdueGroup(current, request.contactId, now)
                                      : debtGroup(current, request.contactId, now);
        auto debts = group ? debtsToPay(current, *group, request.scope) : std::vector<DebtToPay>{};
        // The limit is what the debts to pay still owe, so that the whole amount is always placed.
        double total = 0;
        // Negative outstanding figures count as 0. Example: 0.1 + 0.2 sums to 0.30000000000000004,
        // which rounds to 0.3, so an amount of 0.3 passes.
        for (const auto& debt : debts) total += std::max(debt.outstanding, 0.0);
        total = inThousandths(total);
        const double amount = inThousandths(request.amount);
        // NaN fails here. Without a group or debts the total is 0, so any request that passes this
        // check has a group with at least one debt, as the ledger entry below needs.
        if (!std::isfinite(request.amount) || !(amount > 0) || amount > total) {
            throw UserError(fromBanner ? "Montant invalide. Saisissez un montant entre 1 et " + formatAriary(total) + "."
                                       : std::string("Montant invalide."));
        }
        // A next date is for what is left to pay: a full settlement records none.
        const std::optional<Instant> next = amount < total ? nextDate : std::nullopt;

        auto contact = current.get<Contact>(request.contactId);
        double left = amount;
        for (auto& [debt, outstanding] : debts) {
            // Example: outstanding 100 then 250, amount 300. The first debt takes 100 and becomes
            // PAID. The second takes 200 and stays PARTIAL with 50. Any later debt is not reached
            // because left is 0.
            if (left <= 0) break;
            const double piece = std::min(left, std::max(outstanding, 0.0));
            left = inThousandths(left - piece);
            const double remainder = inThousandths(outstanding - piece);

            auto history = debt.paymentHistory.value_or(JsonList{});
            history.items.push_back(paymentEntry(piece, now, next, reason));
            debt.paymentHistory = history;
            if (remainder <= 0) {
                debt.status = std::string(CreditStatus::PAID);
                debt.remainingAmount = 0;
                if (!fromBanner) debt.amount = 0;
            } else {
                debt.status = std::string(CreditStatus::PARTIAL);
                debt.remainingAmount = remainder;
                // A partial debt's amount follows its remainder, so both columns the outstanding
                // figure may come from agree.
                debt.amount = remainder;
                if (next) debt.dueDate = next;
            }
            tx.put(debt);
            if (contact) {
                // Settling a customer debt lowers the balance and settling a supplier debt raises
                // it, the reverse of recording. A piece of 200 on a customer debt takes 1700 to
                // 1500.
                const double sign = debt.type == CreditType::CUSTOMER_CREDIT ? -1 : 1;
                contact->balance = movedBalance(contact->balance, sign * piece);
            }
        }
        // The contact is written once after all pieces. Without a stored contact the debts are
        // still paid and no balance moves.
        if (contact) tx.put(*contact);

        SettlementResult result{amount, std::nullopt};
        if (request.addToAccounting) {
            FinancialTransaction entry;
            entry.date = now;
            // The group's first debt picks income or expense for the whole amount. The shift is
            // present here because a ledger request without one was refused above.
            entry.type = std::string(group->debts.front().type == CreditType::CUSTOMER_CREDIT ? TransactionType::INCOME
                                                                                               : TransactionType::EXPENSE);
            entry.amount = amount;
            entry.category = std::string(SETTLEMENT_CATEGORY);
            entry.description = ledgerDescription(group->contactName, reason);
            entry.shiftId = *shift->id;
            result.ledgerEntryId = tx.insert(entry);
        }
        return result;
    });
}

}  // namespace koralis
