// The shop's formats and French order as SQL sees them: what the search texts are made of, and
// the order lists are windowed in.
#include <gtest/gtest.h>

#include "core/common/tests/vector_cases.h"
#include "core/store/sql_functions.h"
#include "core/store/store.h"
#include "core/store/tests/temp_folder.h"

namespace koralis::testing {
namespace {

std::string one(Store& store, const std::string& sql) {
    Statement statement(store.db().handle(), sql);
    return statement.step() ? statement.text(0) : std::string("(no row)");
}

struct FunctionCase {
    const char* sql;
    std::string expected;
    const char* fault;
};

// Catches: a search text written with SQLite's own number or date texts instead of the shop's,
// absent values written as "NULL", or pieces lower-cased with SQLite's ASCII-only lower().
TEST(SqlFunctions, SearchTextsUseTheShopsFormats) {
    TempFolder folder;
    Store store(folder.file("koralis.db"));
    const std::string end(1, SEARCH_TEXT_END);
    const FunctionCase cases[] = {
        {"SELECT search_text('Écran', NULL, 'IPHONE')", "écran  iphone" + end, "NULL or capitals mishandled"},
        {"SELECT plain_number(1500000.0) || '|' || plain_number(0.5) || '|' || plain_number(NULL)", "1500000|0.5|",
         "a REAL written as 1500000.0"},
        {"SELECT format_ariary(1234567.5) || '|' || format_ariary('abc')", "1.234.568 Ar|0 Ar", "money not the shop's"},
        {"SELECT utc_day(1748000000000) || '|' || utc_day('pas une date')", "2025-05-23|", "the UTC day"},
        {"SELECT format_date_time(NULL) || '|' || format_date_time('x')", "-|-", "an absent date not written -"},
        {"SELECT unit_label('autre', 'Boîte') || '|' || unit_label(NULL, NULL)", "Boîte|pièce", "unit labels"},
        {"SELECT join_present(' ', 'iPhone', NULL, '', 'Apple') || '|' || join_present(' / ', NULL)", "iPhone Apple|",
         "absent or empty pieces leave a double separator"},
        {"SELECT text_contains('abc', 'bc') || text_contains('abc', 'cb') || text_contains('abc', '')", "101",
         "substring test"},
    };
    for (const auto& c : cases) EXPECT_EQ(one(store, c.sql), c.expected) << c.sql << ": " << c.fault;
}

// Catches: ORDER BY in byte order (accents after "z", capitals first) where the screens sort in
// French, and a base collation that still tells case or accents apart.
TEST(SqlFunctions, FrenchOrderInSql) {
    TempFolder folder;
    Store store(folder.file("koralis.db"));
    EXPECT_EQ(one(store, "SELECT group_concat(name, ',') FROM (SELECT column1 AS name FROM (VALUES ('zoé'), ('Élodie'),"
                         " ('eric'), ('Andry')) ORDER BY name COLLATE FRENCH)"),
              "Andry,Élodie,eric,zoé");
    EXPECT_EQ(one(store, "SELECT 'Boîte' = 'boite' COLLATE FRENCH_BASE"), "1");
}

// Catches: stored French keys that order otherwise than the FRENCH collation (a key cut short,
// its closing zero left in so that a name sorts after its own longer forms, bytes compared signed).
TEST(SqlFunctions, FrenchKeysOrderAsTheCollation) {
    TempFolder folder;
    Store store(folder.file("koralis.db"));
    const std::string names = "(VALUES ('zoé'), ('Élodie'), ('eric'), ('Andry'), ('élève'), ('eleve'), ('Élève'),"
                              " ('elfe'), ('iPhone 15'), ('iPhone 15 Pro'), ('IPHONE 15'), ('Ωmega'), (''))";
    EXPECT_EQ(one(store, "SELECT group_concat(column1, ',') FROM (SELECT column1 FROM " + names +
                             " ORDER BY french_key(column1))"),
              one(store, "SELECT group_concat(column1, ',') FROM (SELECT column1 FROM " + names +
                             " ORDER BY column1 COLLATE FRENCH)"));
}

// Catches: SQL grouping products under other headings than the page's categoryHeading (an absent
// category, keywords, an unknown category upper-cased), and unknown headings ranked among the
// known ones instead of after them.
TEST(SqlFunctions, CategoryHeadingsAsTheScreensGroupThem) {
    TempFolder folder;
    Store store(folder.file("koralis.db"));
    for (const auto& c : formatVectors()["categoryHeading"]) {
        Statement heading(store.db().handle(), "SELECT category_heading(?)");
        if (c["input"].is_null()) heading.bindNull(1);
        else heading.bind(1, std::string_view(c["input"].get_ref<const std::string&>()));
        ASSERT_TRUE(heading.step());
        EXPECT_EQ(heading.text(0), c["expected"]) << c["input"];
    }
    EXPECT_EQ(one(store, "SELECT heading_rank('ORDINATEURS') || heading_rank('AUTRES PRODUITS') || "
                         "heading_rank('MONTRES') || heading_rank('ordinateurs')"),
              "0788");
}

}  // namespace
}  // namespace koralis::testing
