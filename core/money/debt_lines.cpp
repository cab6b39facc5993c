/*
 * Reads debts joined with their contacts in one SQL statement that also derives each debt's
 * initial, outstanding and paid figures and its last payment entry, and turns each row into a
 * DebtLine. Callers pass a condition, an order and a binder. The prepared statement is cached per
 * SQL text and reset after each read. Millisecond dates in the stored payment entry become ISO
 * texts before a line leaves here, and toJson leaves out the optional fields a line lacks.
 */
#include "core/money/debt_lines.h"

namespace koralis {

const char* const DEBT_OUTSTANDING_SQL = "coalesce(c.remainingAmount, c.amount, 0)";

namespace {

// Column positions in SELECT_LINES. The order must match its select list one for one, since each
// row is read by these indexes.
enum Col {
    Id,
    ContactId,
    ContactName,
    ContactType,
    Type,
    Status,
    Description,
    Date,
    DueDate,
    Amount,
    Initial,
    Outstanding,
    Paid,
    LastPayment,
};

// Paid uses total(), which gives 0.0 when paymentHistory is NULL or empty. '$[#-1]' picks the
// history's last element. Initial example: originalAmount 0 and amount 300 gives 300.
const std::string SELECT_LINES = std::string(
                                     "SELECT c.id, c.contactId, k.name, k.type, c.type, c.status, c.description, c.date, c.dueDate,"
                                     " coalesce(c.amount, 0),"
                                     " CASE WHEN c.originalAmount IS NOT NULL AND c.originalAmount <> 0"
                                     "      THEN c.originalAmount ELSE coalesce(c.amount, 0) END,") +
                                 DEBT_OUTSTANDING_SQL +
                                 ","
                                 " (SELECT total(json_extract(p.value, '$.amount')) FROM json_each(c.paymentHistory) p),"
                                 " json_extract(c.paymentHistory, '$[#-1]')"
                                 " FROM credits c LEFT JOIN contacts k ON k.id = c.contactId";

std::optional<Instant> instantColumn(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return Instant{row.integer(column)};
}

// A stored payment entry (dates in milliseconds) as records cross to the page (ISO texts).
nlohmann::json paymentEntry(const std::string& stored) {
    // Parsed without exceptions: text that is not a JSON object yields null instead of failing the
    // whole read.
    auto entry = nlohmann::json::parse(stored, nullptr, false);
    if (!entry.is_object()) return nullptr;
    for (const char* key : {"paymentDate", "nextDueDate"}) {
        const auto it = entry.find(key);
        if (it == entry.end()) continue;
        // Integer milliseconds become ISO text. Any other value under these two keys is removed,
        // so no raw stored date reaches the page.
        if (it->is_number_integer()) {
            *it = isoUtcText(Instant{it->get<std::int64_t>()});
        } else {
            entry.erase(it);
        }
    }
    return entry;
}

}  // namespace

std::vector<DebtLine> readDebtLines(Database& db, const std::string& condition, const std::string& orderBy,
                                    const std::function<void(Statement&)>& bind) {
    // With an empty condition no WHERE is added and every debt is read.
    auto& rows = db.cached(SELECT_LINES + (condition.empty() ? "" : " WHERE " + condition) + " ORDER BY " + orderBy);
    if (bind) bind(rows);
    std::vector<DebtLine> lines;
    while (rows.step()) {
        DebtLine line;
        line.id = rows.integer(Id);
        line.contactId = rows.integer(ContactId);
        line.contactName = rows.isNull(ContactName) ? UNKNOWN_CONTACT : rows.text(ContactName);
        line.contactType = rows.isNull(ContactType) ? "" : rows.text(ContactType);
        line.type = rows.text(Type);
        line.status = rows.text(Status);
        line.description = rows.text(Description);
        line.date = instantColumn(rows, Date);
        line.dueDate = instantColumn(rows, DueDate);
        line.amount = rows.real(Amount);
        line.initial = rows.real(Initial);
        line.outstanding = rows.real(Outstanding);
        line.paid = rows.real(Paid);
        line.lastPayment = rows.isNull(LastPayment) ? nlohmann::json(nullptr) : paymentEntry(rows.text(LastPayment));
        lines.push_back(std::move(line));
    }
    // Reset after stepping so that the next call can bind and run the cached statement again.
    rows.reset();
    return lines;
}

nlohmann::json toJson(const DebtLine& line) {
    nlohmann::json json = {
        {"id", line.id},
        {"contactId", line.contactId},
        {"contactName", line.contactName},
        {"type", line.type},
        {"status", line.status},
        {"description", line.description},
        {"amount", line.amount},
        {"initial", line.initial},
        {"outstanding", line.outstanding},
        {"paid", line.paid},
    };
    if (!line.contactType.empty()) json["contactType"] = line.contactType;
    if (line.date) json["date"] = isoUtcText(*line.date);
    if (line.dueDate) json["dueDate"] = isoUtcText(*line.dueDate);
    if (!line.lastPayment.is_null()) json["lastPayment"] = line.lastPayment;
    return json;
}

}  // namespace koralis
