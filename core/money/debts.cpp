/*
 * Validates the debt form, turns its deadline day and time into an instant, and records, rewrites
 * or deletes Credit records, each in one store transaction. Recording inserts a PENDING debt and
 * moves an existing contact's balance through movedBalance, which refuses results past
 * AMOUNT_LIMIT. Updating rewrites only the form's fields of a debt still present.
 */
#include "core/money/debts.h"

#include <cctype>
#include <cmath>

#include "core/api/errors.h"
#include "core/common/limits.h"

namespace koralis {

namespace {

constexpr const char* INVALID_FORM = "Veuillez choisir un contact et saisir un montant valide.";

bool isClockTime(const std::string& time) {
    // Checks only the HH:MM shape, two digits on each side of a colon. Whether the digits make a
    // real time is left to parseInstant below.
    return time.size() == 5 && std::isdigit(static_cast<unsigned char>(time[0])) &&
           std::isdigit(static_cast<unsigned char>(time[1])) && time[2] == ':' &&
           std::isdigit(static_cast<unsigned char>(time[3])) && std::isdigit(static_cast<unsigned char>(time[4]));
}

void checkDebtFields(const DebtFields& fields) {
    // A wrong type is a caller error (ArgumentError). A missing contact, or an amount that is not
    // finite or not above 0, is the user's error (UserError).
    if (fields.type != CreditType::CUSTOMER_CREDIT && fields.type != CreditType::SUPPLIER_CREDIT) {
        throw ArgumentError("debt type must be \"CREDIT_CLIENT\" or \"CREDIT_FOURNISSEUR\", not \"" + fields.type + "\"");
    }
    if (!fields.contactId || !std::isfinite(fields.amount) || fields.amount <= 0) throw UserError(INVALID_FORM);
    checkWithinLimit(fields.amount, AMOUNT_LIMIT, "Le montant de la dette");
}

// The form's own fields of a debt; the caller sets what it keeps or starts (date, status).
void applyFields(Credit& debt, const DebtFields& fields, std::optional<Instant> deadline) {
    debt.contactId = *fields.contactId;
    debt.type = fields.type;
    debt.amount = fields.amount;
    debt.originalAmount = fields.amount;
    debt.dueDate = deadline;
    debt.description = fields.description;
}

}  // namespace

std::optional<Instant> debtDeadline(const DebtFields& fields) {
    if (fields.dueDay.empty()) return std::nullopt;
    if (fields.dueTime.empty()) {
        throw UserError("Veuillez saisir l'heure limite de l'échéance, ou effacer sa date.");
    }
    // The day alone is parsed only to validate it. The returned instant comes from parsing the day
    // and the time together.
    const auto day = utcDayStart(fields.dueDay);
    // A text without zone is read in local time: the day and the clock time as the shop lives them.
    const auto deadline = isClockTime(fields.dueTime) ? parseInstant(fields.dueDay + "T" + fields.dueTime) : std::nullopt;
    if (!day || !deadline) throw UserError("La date ou l'heure de l'échéance n'est pas valide.");
    return deadline;
}

double movedBalance(double balance, double change) {
    const double moved = balance + change;
    checkWithinLimit(moved, AMOUNT_LIMIT, "Le solde du contact");
    return moved;
}

Credit recordDebt(Store& store, const DebtFields& fields, Instant now) {
    checkDebtFields(fields);
    Credit debt;
    applyFields(debt, fields, debtDeadline(fields));
    debt.date = now;
    debt.status = std::string(CreditStatus::PENDING);
    debt.id = store.transact([&](WriteTx& tx) {
        const std::int64_t id = tx.insert(debt);
        if (auto contact = tx.store().get<Contact>(debt.contactId)) {
            // A customer debt of 500 takes a balance of 1200 to 1700. A supplier debt of 500 takes
            // it to 700.
            const double sign = debt.type == CreditType::CUSTOMER_CREDIT ? 1 : -1;
            contact->balance = movedBalance(contact->balance, sign * debt.amount);
            tx.put(*contact);
        }
        return id;
    });
    return debt;
}

std::optional<Credit> updateDebt(Store& store, std::int64_t id, const DebtFields& fields, Instant now) {
    checkDebtFields(fields);
    const auto deadline = debtDeadline(fields);
    return store.transact([&](WriteTx& tx) -> std::optional<Credit> {
        auto debt = tx.store().get<Credit>(id);
        if (!debt) return std::nullopt;
        applyFields(*debt, fields, deadline);
        // A record with no date (0 ms) or an empty status gets now and PENDING. A set date or
        // status is kept.
        if (debt->date.ms == 0) debt->date = now;
        if (debt->status.empty()) debt->status = std::string(CreditStatus::PENDING);
        tx.put(*debt);
        return debt;
    });
}

void deleteDebts(Store& store, const std::vector<std::int64_t>& ids) {
    store.transact([&](WriteTx& tx) { tx.removeMany(Credit::TABLE, ids); });
}

}  // namespace koralis
