#include "core/common/collation.h"

#include <gtest/gtest.h>

#include <string>

namespace koralis {
namespace {

struct OrderCase {
    std::string before;
    std::string after;
    bool base;
    const char* fault;
};

// Catches: byte order instead of French order (accents after "z", capitals before small letters)
// and a base comparison that still tells case or accents apart.
TEST(FrenchCollation, OrdersAsTheShopReads) {
    const OrderCase cases[] = {
        {"élève", "elfe", false, "an accented letter sorted after z"},
        {"eleve", "élève", false, "accents must only break ties"},
        {"Zoé", "zone", false, "a capital sorted before every small letter"},
        {"Écran", "Ordinateur", false, "É sorted after O"},
        {"pièce", "pile", false, "è compared by its bytes, after l"},
        {"Rabe", "Rabé", false, "tie on letters broken by the accent"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(frenchCompare(c.before, c.after), 0) << c.fault;
        EXPECT_GT(frenchCompare(c.after, c.before), 0) << c.fault;
    }
    EXPECT_EQ(frenchBaseCompare("Boîte", "boite"), 0) << "base strength ignores case and accents";
    EXPECT_NE(frenchCompare("Boîte", "boite"), 0);
    EXPECT_LT(frenchBaseCompare("boite", "pack"), 0);
}

}  // namespace
}  // namespace koralis
