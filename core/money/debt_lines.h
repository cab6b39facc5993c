#pragma once
// One debt as the debts screen, its grouped summary and the overdue banner show it, with the
// figures every one of them derives the same way:
// - outstanding: remainingAmount, else amount, else 0 (a new debt has no remainingAmount);
// - initial: originalAmount when present and not 0, else amount;
// - paid so far: the sum of its payment entries' amounts.
// The figures are computed in SQL, so that a list reads only the debts it shows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/dates.h"
#include "core/store/database.h"

namespace koralis {

// The name shown for a debt whose contact was deleted.
inline constexpr const char* UNKNOWN_CONTACT = "Inconnu";

struct DebtLine {
    std::int64_t id = 0;
    std::int64_t contactId = 0;
    std::string contactName;
    // "CLIENT" or "FOURNISSEUR"; empty when the contact was deleted.
    std::string contactType;
    std::string type;
    std::string status;
    std::string description;
    std::optional<Instant> date;
    std::optional<Instant> dueDate;
    double amount = 0;
    double initial = 0;
    double outstanding = 0;
    double paid = 0;
    // The last payment entry {amount, paymentDate, nextDueDate?, reason?}, null without one.
    nlohmann::json lastPayment;
};

// Reads the debts `FROM credits c` that `condition` keeps (an SQL expression over c, "" for all),
// in `orderBy` (over c), binding the condition's parameters through `bind`.
std::vector<DebtLine> readDebtLines(Database& db, const std::string& condition, const std::string& orderBy,
                                    const std::function<void(Statement&)>& bind = {});

// The SQL expression of a debt's outstanding amount, over the alias c.
extern const char* const DEBT_OUTSTANDING_SQL;

nlohmann::json toJson(const DebtLine& line);

}  // namespace koralis
