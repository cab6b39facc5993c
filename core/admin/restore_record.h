#pragma once
// One record of a backup on its way into the store: its fields as the document gives them, the
// dates revived and the per-table corrections applied, as every restore does before storing.
//
// The values point into the document's buffer (texts without escapes are never copied); a value
// that had to be rewritten (a list with revived dates, an object kept as text) is kept in the
// field itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/dates.h"
#include "core/store/schema.h"

namespace koralis {

struct FieldValue {
    enum class Kind : std::uint8_t { Absent, Null, False, True, Integer, Real, Text, Json };
    Kind kind = Kind::Absent;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;  // a Text, or the JSON text of a list or an object
    std::string owned;      // where `text` points when the value was rewritten

    bool absentOrNull() const { return kind == Kind::Absent || kind == Kind::Null; }
    void setNumber(double value);
    void setText(std::string_view value);
    void setOwnedText(std::string value, Kind as = Kind::Text);
    void setInteger(std::int64_t value);
};

class RestoreRecord {
  public:
    explicit RestoreRecord(const TableDef& table);

    const TableDef& table() const { return table_; }
    // Empties every field for the next record.
    void clear();
    // The field of `column`, an index in the table's columns; fields() is in that order.
    FieldValue& at(std::size_t column) { return fields_[column]; }
    FieldValue& operator[](std::string_view name);
    const std::vector<FieldValue>& fields() const { return fields_; }
    // The index of a column by name, or npos for a name the table does not have.
    std::size_t columnIndex(std::string_view name) const;

    // Turns date-time fields that read as an instant into milliseconds, booleans into 0/1 and
    // lists and objects into the text the store keeps, then applies the table's corrections.
    // `now` is the moment given to missing creation dates.
    void prepare(Instant now);

  private:
    void reviveField(const ColumnDef& column, FieldValue& value);
    void normalise(Instant now);

    const TableDef& table_;
    std::vector<FieldValue> fields_;
};

// A value read as a number the way the page's Number() reads it (an absent or empty value is 0);
// what does not read as a finite number counts as 0.
double numberOf(const FieldValue& value);

// The instant a number of milliseconds stands for, when it is one a date can hold.
std::optional<Instant> instantFromMilliseconds(double ms);

}  // namespace koralis
