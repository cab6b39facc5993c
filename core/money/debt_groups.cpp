/*
 * Builds the grouped debt summary and the overdue banner from the credits table. Debt lines are
 * read already sorted by contact and passed to groupByContact, which turns each run of one
 * contact's lines into a group with summed totals. debtGroups pages by distinct contact, debtGroup
 * and overdueGroup read a single contact, and overdueLines sums overdue debts per contact in its
 * own row loop.
 */
#include "core/money/debt_groups.h"

namespace koralis {

namespace {

// Contact first so each contact's lines are contiguous for groupByContact, then newest date first,
// the higher id first on equal dates.
constexpr const char* GROUP_ORDER = "c.contactId, c.date DESC, c.id DESC";
// The status index's order for the two open statuses: "PARTIAL" sorts before "PENDING".
constexpr const char* OVERDUE_ORDER = "c.contactId, c.status, c.id";
// ?1 is the current instant in milliseconds; a debt with no due date is never overdue.
constexpr const char* OVERDUE =
    "c.status IN ('PARTIAL', 'PENDING') AND c.dueDate IS NOT NULL AND c.dueDate <= ?1";

// Splits lines ordered by contact into one group per contact, with the group's totals.
std::vector<DebtGroup> groupByContact(std::vector<DebtLine> lines, std::optional<LocalDayBounds> today) {
    std::vector<DebtGroup> groups;
    for (auto& line : lines) {
        // Relies on lines arriving sorted by contact: two separate runs of one contact would make
        // two groups.
        if (groups.empty() || groups.back().contactId != line.contactId) {
            groups.push_back({line.contactId, line.contactName, {}, 0, 0, 0, 0});
        }
        DebtGroup& group = groups.back();
        group.initialTotal += line.initial;
        group.outstandingTotal += line.outstanding;
        group.paidTotal += line.paid;
        // Only lines dated within today's bounds, both ends included, add to dailyTotal; an
        // undated line or an absent day adds nothing.
        if (today && line.date && *line.date >= today->start && *line.date <= today->end) {
            group.dailyTotal += line.outstanding;
        }
        group.debts.push_back(std::move(line));
    }
    return groups;
}

}  // namespace

DebtGroupList debtGroups(Store& store, ListWindow window, Instant now) {
    Database& db = store.db();
    DebtGroupList list;
    auto& count = db.cached("SELECT count(DISTINCT contactId) FROM credits WHERE contactId IS NOT NULL");
    count.step();
    list.matchCount = count.integer(0);
    count.reset();

    // The contacts of the window, then every debt of those contacts through the contactId index:
    // contacts in id order are one range of that index.
    auto& contacts = db.cached(
        "SELECT min(contactId), max(contactId) FROM (SELECT DISTINCT contactId FROM credits"
        " WHERE contactId IS NOT NULL ORDER BY contactId LIMIT ? OFFSET ?)");
    contacts.bind(1, window.limit).bind(2, window.offset);
    // With an empty window the aggregates still return one row holding NULLs, so some is false and
    // the list keeps matchCount but no rows.
    const bool some = contacts.step() && !contacts.isNull(0);
    const std::int64_t first = some ? contacts.integer(0) : 0;
    const std::int64_t last = some ? contacts.integer(1) : 0;
    contacts.reset();
    if (!some) return list;

    // The window's contacts are consecutive in contactId order, so BETWEEN first and last selects
    // exactly them: contacts 3, 5, 8, 12 with limit 2 and offset 1 give 5 and 8.
    list.rows = groupByContact(readDebtLines(db, "c.contactId BETWEEN ?1 AND ?2", GROUP_ORDER,
                                             [&](Statement& rows) { rows.bind(1, first).bind(2, last); }),
                               localDayOf(now));
    return list;
}

std::optional<DebtGroup> debtGroup(Store& store, std::int64_t contactId, Instant now) {
    auto groups = groupByContact(
        readDebtLines(store.db(), "c.contactId = ?1", GROUP_ORDER, [&](Statement& rows) { rows.bind(1, contactId); }),
        localDayOf(now));
    if (groups.empty()) return std::nullopt;
    return std::move(groups.front());
}

std::vector<OverdueLine> overdueLines(Store& store, Instant now) {
    auto& rows = store.db().cached(std::string("SELECT c.contactId, k.name, c.type, ") + DEBT_OUTSTANDING_SQL +
                                   " FROM credits c LEFT JOIN contacts k ON k.id = c.contactId WHERE " + OVERDUE +
                                   " ORDER BY " + OVERDUE_ORDER);
    rows.bind(1, now.ms);
    std::vector<OverdueLine> lines;
    while (rows.step()) {
        const std::int64_t contactId = rows.integer(0);
        // Rows come by contact, then status, then id, so a contact's first row sets its name and
        // firstDebtType; a missing contact record gives UNKNOWN_CONTACT.
        if (lines.empty() || lines.back().contactId != contactId) {
            lines.push_back({contactId, rows.isNull(1) ? UNKNOWN_CONTACT : rows.text(1), 0, 0, rows.text(2)});
        }
        lines.back().total += rows.real(3);
        lines.back().debtCount += 1;
    }
    rows.reset();
    // Drops contacts whose overdue total is not above zero, a NaN total included, since the
    // comparison is then false.
    std::erase_if(lines, [](const OverdueLine& line) { return !(line.total > 0); });
    return lines;
}

std::optional<DebtGroup> overdueGroup(Store& store, std::int64_t contactId, Instant now) {
    auto groups = groupByContact(readDebtLines(store.db(), std::string(OVERDUE) + " AND c.contactId = ?2", OVERDUE_ORDER,
                                               [&](Statement& rows) { rows.bind(1, now.ms).bind(2, contactId); }),
                                 localDayOf(now));
    // Same rule as the banner: a group whose outstanding total is not above zero is not answered.
    if (groups.empty() || !(groups.front().outstandingTotal > 0)) return std::nullopt;
    return std::move(groups.front());
}

nlohmann::json toJson(const DebtGroup& group) {
    nlohmann::json debts = nlohmann::json::array();
    for (const auto& line : group.debts) debts.push_back(toJson(line));
    return {
        {"contactId", group.contactId},   {"contactName", group.contactName},
        {"initialTotal", group.initialTotal}, {"outstandingTotal", group.outstandingTotal},
        {"paidTotal", group.paidTotal},   {"dailyTotal", group.dailyTotal},
        {"debts", debts},
    };
}

nlohmann::json toJson(const DebtGroupList& list) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& group : list.rows) rows.push_back(toJson(group));
    return {{"rows", rows}, {"matchCount", list.matchCount}};
}

nlohmann::json toJson(const std::vector<OverdueLine>& lines) {
    nlohmann::json json = nlohmann::json::array();
    for (const auto& line : lines) {
        json.push_back({{"contactId", line.contactId},
                        {"contactName", line.contactName},
                        {"total", line.total},
                        {"debtCount", line.debtCount},
                        {"firstDebtType", line.firstDebtType}});
    }
    return json;
}

}  // namespace koralis
