/*
 * Looks up, opens, closes and deletes cash sessions, and reads the opening fund typed in the form.
 * Opening and closing each call openShift inside their own write transaction, so the check and the
 * write see the same state.
 */
#include "core/money/shifts.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/api/errors.h"
#include "core/common/limits.h"
#include "core/common/text.h"

namespace koralis {

std::optional<Shift> openShift(Store& store) {
    ReadQuery query;
    query.index = "status";
    query.equals = std::string(ShiftStatus::OPEN);
    query.limit = 1;
    auto found = store.read<Shift>(query);
    if (found.empty()) return std::nullopt;
    return found.front();
}

double openingAmount(const nlohmann::json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // NaN or infinity from a number counts as 0, the same as unreadable text.
        return std::isfinite(number) ? number : 0;
    }
    if (!value.is_string()) return 0;
    const std::string text = trimText(value.get<std::string>());
    if (text.empty()) return 0;
    // strtod sets errno only on failure, so it is cleared first; a value left over from an earlier
    // call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Only a whole decimal number counts; "12abc", "inf" or "nan" are unreadable.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(number)) return 0;
    // strtod also reads hexadecimal such as "0x1A"; its x is not among these characters, so it
    // reads as 0, while "1e5" passes as 100000.
    if (text.find_first_not_of("+-0123456789.eE") != std::string::npos) return 0;
    return number;
}

Shift openCashSession(Store& store, double openBalance, Instant now) {
    // Checked before the transaction starts, so a refused fund writes nothing.
    checkWithinLimit(openBalance, AMOUNT_LIMIT, "Le fond de caisse initial");
    Shift shift;
    shift.openDate = now;
    shift.openBalance = openBalance;
    shift.status = std::string(ShiftStatus::OPEN);
    shift.id = store.transact([&](WriteTx& tx) {
        // Asked inside the transaction: two windows may both have shown "FERMÉ", and only the
        // first to save may open the session.
        if (const auto open = openShift(tx.store())) {
            throw UserError("Une recette est déjà ouverte depuis le " + formatDateTime(open->openDate) +
                            ". Fermez-la avant d'en ouvrir une nouvelle.");
        }
        return tx.insert(shift);
    });
    // The returned shift carries the id that the insert assigned.
    return shift;
}

std::optional<Shift> closeCashSession(Store& store, Instant now) {
    return store.transact([&](WriteTx& tx) -> std::optional<Shift> {
        auto shift = openShift(tx.store());
        // With nothing open, the transaction ends without a write and the caller gets nullopt.
        if (!shift) return std::nullopt;
        shift->status = std::string(ShiftStatus::CLOSED);
        shift->closeDate = now;
        shift->closeBalance = 0;
        tx.put(*shift);
        return shift;
    });
}

void deleteCashSessions(Store& store, const std::vector<std::int64_t>& ids) {
    // An open session among the ids is removed as well, since its status is not checked here.
    store.transact([&](WriteTx& tx) { tx.removeMany(Shift::TABLE, ids); });
}

}  // namespace koralis
