#pragma once
// The shop's formats and French order, callable from SQL on our connection.
//
// The derived search texts are written by triggers in the same transaction as the records they
// describe, so the texts must be composed inside SQLite with the very helpers the screens and
// documents use: one definition of "1.500.000 Ar" or "23/05/2025 10:00" for the whole core.
//
//   search_text(a, b, …)         the pieces joined by single spaces (NULL counts as ''), lower-cased,
//                                ended by SEARCH_TEXT_END
//   join_present(sep, a, b, …)   the pieces that are present and not empty, joined by `sep`
//   lower_text(x)                x lower-cased as names are compared ('' for NULL)
//   plain_number(x)              1500000, 0.5 — '' for NULL
//   format_ariary(x)             1.500.000 Ar — 0 Ar for anything but a number
//   format_date_time(ms)         23/05/2025 10:00 in local time — '-' for anything but an instant
//   utc_day(ms)                  2025-05-23 — '' for anything but an instant
//   unit_label(unit, otherUnit)  pièce, lot, accessoire or the free name
//   text_contains(text, part)    1 when `part` occurs in `text` (byte-wise, as a substring), the
//                                end mark of a search text left out
//   french_key(text)             a blob whose byte order is the FRENCH order of the texts
//   category_heading(category)   the heading a grouped list shows the category under
//   heading_rank(heading)        the heading's place in the grouped lists' order (0 … 7, then 8
//                                for every other heading)
//
// Collations: FRENCH (the page's localeCompare in French) and FRENCH_BASE (case and accents
// ignored).
#include <string>
#include <string_view>

struct sqlite3;

namespace koralis {

// Closes every search text: a character no search holds, after which the last two characters of
// the text still start a trigram of the index.
inline constexpr char SEARCH_TEXT_END = '\x1f';

void registerShopSqlFunctions(sqlite3* db);

// SQL that reads `column` as a number, 0 when it holds anything else (an old or hand-made record).
inline std::string sqlNumberOrZero(std::string_view column) {
    const std::string c(column);
    return "CASE WHEN typeof(" + c + ") IN ('integer', 'real') THEN " + c + " ELSE 0 END";
}

}  // namespace koralis
