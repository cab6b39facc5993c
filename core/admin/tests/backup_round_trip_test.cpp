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
    // Sales the point of sale writes carry no flag, and every restore adds it as false; the
    // shop is taken as a first restore leaves it.
    store().db().exec("UPDATE sales SET isSpecialCustomerProfit = 0 WHERE isSpecialCustomerProfit IS NULL");
    const std::string original = backup();
    for (const auto layout : {BackupLayout::SortedMembers, BackupLayout::BuildOrder}) {
        BackupShop other;
        other.restore(backup(layout));
        const std::string again = other.backup();
        EXPECT_EQ(again.size(), original.size());
        EXPECT_TRUE(again == original) << "first difference at byte "
                                       << std::mismatch(again.begin(), again.end(), original.begin()).first - again.begin();
    }
}

}  // namespace
}  // namespace koralis::testing
