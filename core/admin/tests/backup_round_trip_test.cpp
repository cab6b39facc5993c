// A whole shop of three years (the benchmarks' medium shop) through a backup and a restore.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/common/shop_data.h"
#include "core/admin/tests/backup_fixture.h"

namespace koralis::testing {
namespace {

// Catches: any record, field or value of a real-sized shop that a backup and a restore do not
// give back exactly, in either layout.
TEST_F(BackupShop, TheMediumShopComesBackIdentical) {
    bench::fillShop(store(), bench::MEDIUM_SHOP, 7, Instant{1765670400000});
    // What every restore adds to the records the shop itself writes: the flag of sales, and the
    // amounts and payments of debts not yet settled. Nothing else may differ.
    store().db().exec(R"(
        UPDATE sales SET isSpecialCustomerProfit = 0 WHERE isSpecialCustomerProfit IS NULL;
        UPDATE credits SET remainingAmount = amount WHERE remainingAmount IS NULL;
        UPDATE credits SET originalAmount = amount WHERE originalAmount IS NULL;
        UPDATE credits SET paymentHistory = '[]' WHERE paymentHistory IS NULL;)");
    const std::string original = backup();
    for (const auto layout : {BackupLayout::SortedMembers, BackupLayout::BuildOrder}) {
        ShopWithBackups other;
        other.restore(backup(layout));
        const std::string again = other.backup();
        if (again != original) {
            const auto at = static_cast<std::size_t>(
                std::mismatch(again.begin(), again.end(), original.begin(), original.end()).first -
                again.begin());
            const auto from = at > 400 ? at - 400 : 0;
            ADD_FAILURE() << "the documents part at byte " << at << "\nbefore:\n"
                          << original.substr(from, 800) << "\nafter:\n"
                          << again.substr(from, 800);
        }
    }
}

}  // namespace
}  // namespace koralis::testing
