/*
 * Turns a backup record's fields into the values the store keeps. prepare first runs reviveField
 * over every column, converting dates, booleans and JSON-valued fields by column kind. normalise
 * then picks one per-table correction by table name, which clamps numbers, fills default texts and
 * repairs lists and statuses. FieldValue holds a view into either the caller's buffer or its own
 * `owned` string; the setters switch its kind, and numberOf reads any kind as a finite number.
 * Fields are found by name through a linear search, and an unknown name throws logic_error.
 */
#include "core/admin/restore_record.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/common/units.h"
#include "core/stock/form_fields.h"
#include "core/store/records.h"
#include "core/store/row_json.h"

namespace koralis {
namespace {

using Kind = FieldValue::Kind;

// The texts a restore gives to records that lack them.
constexpr std::string_view RESTORED_CATEGORY = "Téléphone haut de gamme";
constexpr std::string_view RESTORED_COUNT_NAME = "Produit inventaire manuel";
constexpr std::string_view RESTORED_SHEET_NAME = "Fiche produit koralis";
// Former unit names: "BAORITRA" stood for a piece, "SACHET" for a lot.
constexpr std::string_view FORMER_PIECE_UNIT = "BAORITRA";
constexpr std::string_view FORMER_LOT_UNIT = "SACHET";

// The largest distance from 1970 a date can hold, in milliseconds (±100,000,000 days).
constexpr double MAX_DATE_MS = 8.64e15;

// What JavaScript counts as false: absent, null, false, 0 and the empty text.
bool falsy(const FieldValue& value) {
    switch (value.kind) {
        case Kind::Absent:
        case Kind::Null:
        case Kind::False:
            return true;
        case Kind::Integer:
            return value.integer == 0;
        case Kind::Real:
            // NaN counts as false, as in JavaScript; negative zero compares equal to 0.
            return value.real == 0 || std::isnan(value.real);
        case Kind::Text:
            return value.text.empty();
        default:
            return false;
    }
}

bool isText(const FieldValue& value, std::string_view text) {
    return value.kind == Kind::Text && value.text == text;
}

// Always stores a Real, even for an integer source, and clamps negatives: Integer -3 becomes Real
// 0, and Integer 7 becomes Real 7.
void setAtLeastZero(FieldValue& value, double number) {
    value.setNumber(std::max(0.0, number));
}

// Only falsy values are replaced: absent, null, false, 0 or an empty text get the default, while
// any non-empty text is kept.
void defaultTextWhenEmpty(FieldValue& value, std::string_view text) {
    if (falsy(value)) value.setText(text);
}

void emptyListUnlessList(FieldValue& value) {
    // Anything that is not JSON array text becomes "[]", including a JSON object and a plain Text
    // value that merely starts with a bracket.
    if (value.kind != Kind::Json || !value.text.starts_with('[')) value.setText("[]");
}

void normaliseProduct(RestoreRecord& record) {
    for (const char* name : {"currentStock", "buyPrice", "sellPrice"}) {
        setAtLeastZero(record[name], numberOf(record[name]));
    }
    defaultTextWhenEmpty(record["category"], RESTORED_CATEGORY);
    FieldValue& unit = record["unit"];
    // Falsy values and the former piece name become the piece unit, the former lot name becomes
    // the lot unit, and any other text is kept as given.
    if (falsy(unit) || isText(unit, FORMER_PIECE_UNIT)) unit.setText(UNIT_PIECE);
    if (isText(unit, FORMER_LOT_UNIT)) unit.setText(UNIT_LOT);
    FieldValue& warranty = record["warrantyMonths"];
    // A missing warranty stays absent or null; only a given value is clamped to zero or more.
    if (!warranty.absentOrNull()) setAtLeastZero(warranty, numberOf(warranty));
}

void normaliseSale(RestoreRecord& record) {
    FieldValue& special = record["isSpecialCustomerProfit"];
    // A missing flag becomes 0; any given value is left as it is.
    if (special.absentOrNull()) special.setInteger(0);
}

void normaliseCredit(RestoreRecord& record) {
    FieldValue& amount = record["amount"];
    // The amount is clamped first because the two other amounts fall back to it. Amount -5 with
    // both others absent gives 0, 0, 0; amount 100 with remainingAmount 40 gives original 100 and
    // remaining 40.
    const double amountValue = std::max(0.0, numberOf(amount));
    amount.setNumber(amountValue);
    for (const char* name : {"originalAmount", "remainingAmount"}) {
        FieldValue& value = record[name];
        setAtLeastZero(value, value.absentOrNull() ? amountValue : numberOf(value));
    }
    emptyListUnlessList(record["paymentHistory"]);
    FieldValue& status = record["status"];
    const bool known = isText(status, CreditStatus::PENDING) ||
                       isText(status, CreditStatus::PAID) || isText(status, CreditStatus::PARTIAL);
    // An unknown or missing status is derived from the already-corrected remaining amount: 0 gives
    // PAID and anything else gives PENDING, so PARTIAL is never chosen here.
    if (!known) {
        status.setText(numberOf(record["remainingAmount"]) == 0 ? CreditStatus::PAID
                                                                : CreditStatus::PENDING);
    }
}

void normaliseMovement(RestoreRecord& record) {
    FieldValue& quantity = record["quantityAdded"];
    // quantityAdded is converted but not clamped, so a negative quantity stays negative; only the
    // stock levels and the cost are clamped below.
    quantity.setNumber(numberOf(quantity));
    for (const char* name : {"previousStock", "newStock", "costPriceAtTime"}) {
        setAtLeastZero(record[name], numberOf(record[name]));
    }
    FieldValue& sellPrice = record["sellPriceAtTime"];
    if (!sellPrice.absentOrNull()) setAtLeastZero(sellPrice, numberOf(sellPrice));
}

void normaliseManualCount(RestoreRecord& record) {
    const double theoretical = numberOf(record["theoreticalQty"]);
    const double physical = numberOf(record["physicalQty"]);
    record["theoreticalQty"].setNumber(theoretical);
    record["physicalQty"].setNumber(physical);
    FieldValue& difference = record["difference"];
    // A given difference is kept even when it disagrees with the two quantities. A missing one is
    // computed: theoretical 10 and physical 7 give -3.
    difference.setNumber(difference.absentOrNull() ? physical - theoretical : numberOf(difference));
    defaultTextWhenEmpty(record["productName"], RESTORED_COUNT_NAME);
}

void normaliseSheet(RestoreRecord& record, Instant now) {
    defaultTextWhenEmpty(record["productName"], RESTORED_SHEET_NAME);
    defaultTextWhenEmpty(record["category"], RESTORED_CATEGORY);
    emptyListUnlessList(record["characteristics"]);
    setAtLeastZero(record["imageSizeBytes"], numberOf(record["imageSizeBytes"]));
    for (const char* name : {"createdAt", "updatedAt"}) {
        // Missing creation and update dates both get the same `now`, as integer milliseconds.
        if (record[name].absentOrNull()) record[name].setInteger(now.ms);
    }
}

// A list's entries with their date members as stored milliseconds; in a debt's payments a
// reason that is not a text is dropped.
std::string storedList(const ColumnDef& column, std::string_view text, bool payments) {
    // Parses with exceptions turned off, so an unreadable or non-array text becomes "[]".
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return "[]";
    if (payments) {
        for (auto& entry : list) {
            if (!entry.is_object()) continue;
            const auto reason = entry.find("reason");
            // Only for debts: a reason that is a number, null or object is erased, and a string
            // reason is kept. Entries that are not objects pass through untouched.
            if (reason != entry.end() && !reason->is_string()) entry.erase(reason);
        }
    }
    return storedValue(column, list).get<std::string>();
}

}  // namespace

void FieldValue::setNumber(double value) {
    kind = Kind::Real;
    real = value;
}

void FieldValue::setInteger(std::int64_t value) {
    kind = Kind::Integer;
    integer = value;
}

void FieldValue::setText(std::string_view value) {
    kind = Kind::Text;
    text = value;
}

// Takes the string first and then points `text` at it, so the view refers to the field's own copy
// rather than the caller's buffer. Passing Kind::Json keeps a rewritten list a list.
void FieldValue::setOwnedText(std::string value, Kind as) {
    owned = std::move(value);
    kind = as;
    text = owned;
}

// True reads as 1, and texts go through the form number reader. Absent, Null, False and Json read
// as 0, and any non-finite result is also 0.
double numberOf(const FieldValue& value) {
    double number = 0;
    switch (value.kind) {
        case Kind::True:
            number = 1;
            break;
        case Kind::Integer:
            number = static_cast<double>(value.integer);
            break;
        case Kind::Real:
            number = value.real;
            break;
        case Kind::Text:
            number = priceFieldValue(readNumberField(std::string(value.text)));
            break;
        default:
            break;
    }
    return std::isfinite(number) ? number : 0;
}

std::optional<Instant> instantFromMilliseconds(double ms) {
    // Non-finite or out-of-range values give nullopt. Otherwise the fraction is dropped toward
    // zero: 1.9 gives 1 and -1.9 gives -1.
    if (!std::isfinite(ms) || std::fabs(ms) > MAX_DATE_MS) return std::nullopt;
    return Instant{static_cast<std::int64_t>(std::trunc(ms))};
}

RestoreRecord::RestoreRecord(const TableDef& table)
    : table_(table), fields_(table.columns.size()) {}

// Resets only the kind and the view; old numbers and owned text remain, but readers go by the
// kind, which is now Absent.
void RestoreRecord::clear() {
    for (auto& field : fields_) {
        field.kind = Kind::Absent;
        field.text = {};
    }
}

// Linear search in column order; string_view's npos serves as the not-found index.
std::size_t RestoreRecord::columnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < table_.columns.size(); ++i) {
        if (table_.columns[i].name == name) return i;
    }
    return std::string_view::npos;
}

FieldValue& RestoreRecord::operator[](std::string_view name) {
    const auto index = columnIndex(name);
    if (index == std::string_view::npos) {
        // Throws logic_error naming both the table and the field.
        throw std::logic_error(table_.name + " has no field " + std::string(name));
    }
    return fields_[index];
}

void RestoreRecord::prepare(Instant now) {
    // Every field is revived before any correction runs, so the corrections see dates as
    // milliseconds and booleans as 0/1.
    for (std::size_t i = 0; i < fields_.size(); ++i) reviveField(table_.columns[i], fields_[i]);
    normalise(now);
}

void RestoreRecord::reviveField(const ColumnDef& column, FieldValue& value) {
    switch (column.kind) {
        case ColumnKind::DateTime:
            // A text that parseInstant reads becomes milliseconds, and one it cannot read stays a
            // text. Reals within the date range are truncated to whole milliseconds.
            if (value.kind == Kind::Text) {
                if (const auto instant = parseInstant(value.text)) value.setInteger(instant->ms);
            } else if (value.kind == Kind::Real) {
                if (const auto instant = instantFromMilliseconds(value.real))
                    value.setInteger(instant->ms);
            } else if (value.kind == Kind::Integer) {
                // Whole milliseconds are already the stored form; beyond any date they stay a
                // number.
                if (!instantFromMilliseconds(static_cast<double>(value.integer))) {
                    value.setNumber(static_cast<double>(value.integer));
                }
            }
            return;
        case ColumnKind::Boolean:
            if (value.kind == Kind::True || value.kind == Kind::False)
                value.setInteger(value.kind == Kind::True);
            return;
        case ColumnKind::List:
            if (value.kind == Kind::Json && value.text.starts_with('[')) {
                // Only lists in the credit table get the payment-reason cleanup.
                value.setOwnedText(storedList(column, value.text, table_.name == Credit::TABLE),
                                   Kind::Json);
            }
            return;
        default:
            // An object or a list where a single value belongs is kept as its JSON text.
            if (value.kind == Kind::Json) {
                // Reparsed and dumped compactly, so the kept text is the library's form of the
                // object or list; its kind becomes Text.
                value.setOwnedText(nlohmann::json::parse(value.text, nullptr, false).dump());
            }
            return;
    }
}

void RestoreRecord::normalise(Instant now) {
    const std::string& name = table_.name;
    // A table without a correction here passes through unchanged.
    if (name == Product::TABLE)
        normaliseProduct(*this);
    else if (name == Sale::TABLE)
        normaliseSale(*this);
    else if (name == Credit::TABLE)
        normaliseCredit(*this);
    else if (name == StockMovement::TABLE)
        normaliseMovement(*this);
    else if (name == ManualInventory::TABLE)
        normaliseManualCount(*this);
    else if (name == ProductProfile::TABLE)
        normaliseSheet(*this, now);
}

}  // namespace koralis
