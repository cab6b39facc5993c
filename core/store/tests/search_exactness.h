#pragma once
// The check that the derived search tables hold exactly what their definitions compute from the
// records now, and that each trigram index agrees with its table: for any test that writes the
// records by some path and must leave the search tables as a rebuild would.
#include <gtest/gtest.h>

#include <string>

#include "core/store/search_tables.h"
#include "core/store/store.h"

namespace koralis::testing {

inline void expectSameRows(Database& db, const std::string& name, const std::string& fresh, const std::string& after) {
    const std::string kept = "SELECT * FROM \"" + name + "\"";
    for (const auto& [from, to] : {std::pair{kept, fresh}, std::pair{fresh, kept}}) {
        Statement difference(db.handle(), from + " EXCEPT " + to);
        EXPECT_FALSE(difference.step()) << name << " differs from its records after " << after << ": row "
                                        << difference.integer(0);
    }
}

inline void expectSearchTablesExact(Store& store, const std::string& after) {
    Database& db = store.db();
    for (const auto& summary : searchSummaries()) expectSameRows(db, summary.name, summary.fresh, after);
    for (const auto& table : searchTables()) {
        expectSameRows(db, table.name, table.select, after);
        const std::string fts = table.name + "_fts";
        EXPECT_NO_THROW(db.exec("INSERT INTO \"" + fts + "\"(\"" + fts + "\", rank) VALUES ('integrity-check', 1)"))
            << fts << " after " << after;
    }
}

}  // namespace koralis::testing
