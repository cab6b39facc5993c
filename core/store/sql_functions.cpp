/*
 * Implements the SQL functions and the two collations that registerShopSqlFunctions installs on
 * one connection. Each function reads its arguments through textArg, isNumber or instantArg and
 * hands them to the shared text, money, date, unit, collation or category helpers. It then writes
 * the answer with resultText or a direct sqlite3_result call. Most bodies run inside guarded, so a
 * thrown exception becomes the statement's error. Registration has to happen before any statement
 * or trigger that names these functions is prepared, or SQLite reports no such function.
 */
#include "core/store/sql_functions.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/categories.h"
#include "core/common/collation.h"
#include "core/common/dates.h"
#include "core/common/money.h"
#include "core/common/text.h"
#include "core/common/units.h"
#include "core/store/database.h"

namespace koralis {
namespace {

// NULL gives a null pointer from sqlite3_value_text, mapped to an empty view. The length is read
// after the text conversion, so it counts UTF-8 bytes. The view points into SQLite's memory and is
// valid only during the call.
std::string_view textArg(sqlite3_value* value) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

// Only stored integers and reals count. A text such as '12' is not a number here, so plain_number
// gives '' and format_ariary gives 0 Ar for it.
bool isNumber(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// An instant is stored as integer milliseconds; a text that was not a date stays a text.
std::optional<Instant> instantArg(sqlite3_value* value) {
    // A real such as 1.5e12 is refused too, not truncated to an instant.
    if (sqlite3_value_type(value) != SQLITE_INTEGER) return std::nullopt;
    return Instant{sqlite3_value_int64(value)};
}

void resultText(sqlite3_context* context, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `text` is often a
    // temporary that dies when the lambda returns.
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Any exception inside SQLite's call becomes the statement's error, never an unwinding through C.
template <class Body>
void guarded(sqlite3_context* context, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        // Length -1 makes SQLite read the message up to its terminating zero.
        sqlite3_result_error(context, e.what(), -1);
    }
}

// Every argument contributes a piece, NULL included as empty. search_text('A', NULL, 'b') becomes
// 'A  b' with two spaces, then 'a  b' after lowerText, then the end mark is added. With no
// arguments the result is the end mark alone.
void searchText(sqlite3_context* context, int count, sqlite3_value** values) {
    guarded(context, [&] {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i) text += ' ';
            text += textArg(values[i]);
        }
        // The end mark is appended after lowering, so lowerText never sees it.
        resultText(context, lowerText(text) + SEARCH_TEXT_END);
    });
}

// The pieces that are text and not empty, joined by the first argument: "those present, joined by
// spaces" as several lists compose their search texts.
void joinPresentFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    guarded(context, [&] {
        // Example: join_present(', ', 'a', NULL, '', 'b') skips the NULL and the empty piece and
        // gives 'a, b'.
        const std::string_view separator = textArg(values[0]);
        std::string joined;
        for (int i = 1; i < count; ++i) {
            if (sqlite3_value_type(values[i]) == SQLITE_NULL) continue;
            const std::string_view piece = textArg(values[i]);
            if (piece.empty()) continue;
            // The separator goes only between pieces, never before the first or after the last.
            if (!joined.empty()) joined += separator;
            joined += piece;
        }
        resultText(context, joined);
    });
}

void lowerTextFunction(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] { resultText(context, lowerText(textArg(values[0]))); });
}

void plainNumber(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] {
        // Integers are read as doubles too, so plainNumberText always receives a double.
        resultText(context, isNumber(values[0]) ? plainNumberText(sqlite3_value_double(values[0])) : std::string());
    });
}

void formatAriaryFunction(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] {
        resultText(context, formatAriary(isNumber(values[0]) ? sqlite3_value_double(values[0]) : 0.0));
    });
}

void formatDateTimeFunction(sqlite3_context* context, int, sqlite3_value** values) {
    // A missing instant is passed on as nullopt, and formatDateTime chooses the text for it.
    guarded(context, [&] { resultText(context, formatDateTime(instantArg(values[0]))); });
}

void utcDay(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] {
        const auto instant = instantArg(values[0]);
        // Without an instant utcDayText is not called at all.
        resultText(context, instant ? utcDayText(*instant) : std::string());
    });
}

void unitLabelFunction(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] {
        // A NULL unit becomes nullopt, distinct from an empty text, while a NULL second argument
        // reads as ''.
        const std::optional<std::string> unit =
            sqlite3_value_type(values[0]) == SQLITE_NULL ? std::nullopt : std::optional(std::string(textArg(values[0])));
        resultText(context, unitLabel(unit, textArg(values[1])));
    });
}

void textContains(sqlite3_context* context, int, sqlite3_value** values) {
    std::string_view text = textArg(values[0]);
    // The end mark closes the text; it is not part of what the user searches in.
    if (text.ends_with(SEARCH_TEXT_END)) text.remove_suffix(1);
    const std::string_view part = textArg(values[1]);
    // An empty part matches every text. Otherwise memmem searches the bytes with no case folding.
    // Example: 'rouge bic' plus the end mark, with part 'bic', loses the mark and then finds 'bic'
    // at offset 6, giving 1.
    const bool found = part.empty() ||
                       (part.size() <= text.size() && memmem(text.data(), text.size(), part.data(), part.size()));
    sqlite3_result_int(context, found ? 1 : 0);
}

void frenchKey(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] {
        // The key is returned as a blob because SQLite orders blobs with memcmp and applies no
        // collation to them, so ORDER BY french_key(x) needs none.
        const std::string key = frenchSortKey(textArg(values[0]));
        sqlite3_result_blob(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    });
}

void categoryHeadingFunction(sqlite3_context* context, int, sqlite3_value** values) {
    guarded(context, [&] {
        // NULL becomes nullopt, so categoryHeading can tell a missing category from an empty one.
        const std::optional<std::string> category =
            sqlite3_value_type(values[0]) == SQLITE_NULL ? std::nullopt : std::optional(std::string(textArg(values[0])));
        resultText(context, categoryHeading(category));
    });
}

void headingRank(sqlite3_context* context, int, sqlite3_value** values) {
    // Unlike category_heading, a NULL heading reads here as ''.
    sqlite3_result_int(context, static_cast<int>(categoryHeadingRank(textArg(values[0]))));
}

// SQLite hands a collation its texts with their byte lengths, not zero-terminated, so each view is
// built from the given size. The first parameter is the user data, registered as null.
int frenchCollation(void*, int aSize, const void* a, int bSize, const void* b) {
    return frenchCompare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(aSize)),
                         std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(bSize)));
}

// Same shape as FRENCH, with frenchBaseCompare deciding the order.
int frenchBaseCollation(void*, int aSize, const void* a, int bSize, const void* b) {
    return frenchBaseCompare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(aSize)),
                             std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(bSize)));
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

void add(sqlite3* db, const char* name, int arguments, Function function) {
    // Deterministic for a given clock and format rules; the derived texts are rebuilt when those
    // change. Innocuous: no side effect, so safe wherever SQLite may call them.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Only the scalar callback is given: no step, final or destroy callbacks and no user data. An
    // argument count of -1 accepts any number of arguments.
    if (sqlite3_create_function_v2(db, name, arguments, flags, nullptr, function, nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        throw DatabaseError(std::string("register SQL function ") + name + ": " + sqlite3_errmsg(db));
    }
}

}  // namespace

// A failing registration throws at once, leaving the names registered before it in place.
void registerShopSqlFunctions(sqlite3* db) {
    add(db, "search_text", -1, searchText);
    add(db, "join_present", -1, joinPresentFunction);
    add(db, "lower_text", 1, lowerTextFunction);
    add(db, "plain_number", 1, plainNumber);
    add(db, "format_ariary", 1, formatAriaryFunction);
    add(db, "format_date_time", 1, formatDateTimeFunction);
    add(db, "utc_day", 1, utcDay);
    add(db, "unit_label", 2, unitLabelFunction);
    add(db, "text_contains", 2, textContains);
    add(db, "french_key", 1, frenchKey);
    add(db, "category_heading", 1, categoryHeadingFunction);
    add(db, "heading_rank", 1, headingRank);
    // Both collations are declared UTF-8, so SQLite converts texts to UTF-8 before calling them.
    for (const auto& [name, compare] : {std::pair{"FRENCH", &frenchCollation}, std::pair{"FRENCH_BASE", &frenchBaseCollation}}) {
        if (sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, compare, nullptr) != SQLITE_OK) {
            throw DatabaseError(std::string("register collation ") + name + ": " + sqlite3_errmsg(db));
        }
    }
}

}  // namespace koralis
