/*
 * Erases every table in one store transaction; a DatabaseError is logged to stderr and rethrown as
 * a UserError carrying RESET_FAILED_TEXT.
 */
#include "core/admin/full_reset.h"

#include <iostream>

#include "core/api/errors.h"

namespace koralis {

void resetEverything(Store& store) {
    try {
        store.transact([](WriteTx& tx) { tx.eraseEverything(); });
    } catch (const DatabaseError& e) {
        std::cerr << "koralis: reset_everything failed: " << e.what() << std::endl;
        throw UserError(std::string(RESET_FAILED_TEXT));
    }
}

}  // namespace koralis
