/*
 * Decides what to do with an opened SQLite file by its user_version, its application_id and
 * whether it holds any schema objects. A file with none of these gets the whole current schema and
 * both stamps in one transaction. A file of this application between OLDEST_SCHEMA_VERSION and
 * SCHEMA_VERSION gets each missing version's step in ascending order, then the new user_version,
 * also in one transaction. Any other file is refused with a UserError before anything is written.
 */
#include "core/store/migrations.h"

#include <string>

#include "core/api/errors.h"
#include "core/common/dates.h"
#include "core/store/schema.h"

namespace koralis {
namespace {

// Runs a version's data fixes, then always that version's new indexes; versions with no data
// change (12, 13 and any not listed) still reach the index step.
void upgradeTo(Database& db, int version) {
    switch (version) {
        case 6:
            // Debts gain their settlement fields.
            db.exec(
                "UPDATE credits SET remainingAmount = amount WHERE remainingAmount IS NULL;"
                "UPDATE credits SET originalAmount = amount WHERE originalAmount IS NULL;"
                "UPDATE credits SET paymentHistory = '[]' WHERE paymentHistory IS NULL;"
                "UPDATE credits SET status = 'PENDING'"
                "  WHERE status IS NULL OR status NOT IN ('PENDING', 'PAID', 'PARTIAL');");
            break;
        case 7:
            db.exec(
                "ALTER TABLE sales ADD COLUMN isSpecialCustomerProfit INTEGER;"
                "UPDATE sales SET isSpecialCustomerProfit = 0 WHERE isSpecialCustomerProfit IS NULL;");
            break;
        case 8: {
            // The statement is kept by the connection, so the value is bound on each use; products
            // lacking lastUpdated get the moment of the upgrade.
            auto& statement = db.cached(
                "UPDATE products SET entryDate = COALESCE(lastUpdated, ?) WHERE entryDate IS NULL");
            statement.bind(1, nowInstant().ms).run();
            break;
        }
        case 9:
            db.exec(
                "UPDATE products SET category = 'Téléphone haut de gamme'"
                "  WHERE category IS NULL OR category = '';"
                "UPDATE products SET unit = 'PIECE' WHERE unit IS NULL OR unit IN ('BAORITRA', '');"
                "UPDATE products SET unit = 'LOT' WHERE unit = 'SACHET';"
                "UPDATE products SET warrantyMonths = 0 WHERE warrantyMonths IS NULL;");
            break;
        case 11: {
            // The product sheets table arrives whole, with its indexes.
            db.exec(createTableSql(tableDef("productProfiles"), 11));
            break;
        }
        case 12:
            // The search tables arrive; the store builds them from the records once upgraded.
            break;
        case 13:
            // The ledger's sale entries get their index (below, with the other new indexes).
            break;
        default: break;
    }
    db.exec(indexesIntroducedSql(version));
}

bool isEmptyFile(Database& db) {
    return db.pragmaInteger("user_version") == 0 &&
           db.pragmaInteger("application_id") == 0 &&
           [&] {
               // A plain Statement, finalised when the lambda returns, since this query runs once.
               Statement statement(db.handle(), "SELECT count(*) FROM sqlite_master");
               return statement.step() && statement.integer(0) == 0;
           }();
}

}  // namespace

void bringSchemaUpToDate(Database& db) {
    if (isEmptyFile(db)) {
        db.inTransaction([&] {
            db.exec(schemaSql(SCHEMA_VERSION));
            db.exec("PRAGMA application_id = " + std::to_string(APPLICATION_ID));
            db.exec("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION));
        });
        return;
    }

    const auto applicationId = db.pragmaInteger("application_id");
    const auto version = static_cast<int>(db.pragmaInteger("user_version"));
    // Only a file stamped with this application and not older than the oldest upgradable version
    // gets past here.
    if (applicationId != APPLICATION_ID || version < OLDEST_SCHEMA_VERSION) {
        throw UserError(
            "Ce fichier n'est pas une base de données ZUZORIZ KORALIS reconnue ; il n'a pas été "
            "modifié.");
    }
    if (version > SCHEMA_VERSION) {
        throw UserError("Ces données ont été enregistrées par une version plus récente de "
                        "ZUZORIZ KORALIS (schéma " +
                        std::to_string(version) + ", cette version lit jusqu'au schéma " +
                        std::to_string(SCHEMA_VERSION) +
                        "). Installez la dernière version ; le fichier n'a pas été modifié.");
    }
    // Already current: no transaction is opened.
    if (version == SCHEMA_VERSION) return;

    db.inTransaction([&] {
        // For example, stored version 9 with SCHEMA_VERSION 13 runs steps 10, 11, 12 and 13 in
        // that order.
        for (int next = version + 1; next <= SCHEMA_VERSION; ++next) upgradeTo(db, next);
        // Stamped inside the same transaction, so a throw in any step leaves both the old data and
        // the old version number.
        db.exec("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION));
    });
}

}  // namespace koralis
