// Letter case and white space, with the table of cases shared with the page's suite.
#include <gtest/gtest.h>

#include "core/common/tests/vector_cases.h"
#include "core/common/text.h"

namespace koralis {
namespace {

using testing::textVectors;
using testing::vectorText;

// Catches: a case table that stops at Latin Extended-A, maps Ÿ wrongly, misses final sigma or
// the letters that grow (ß → SS), or lets a broken sequence swallow the next letter; any of
// them makes the core and the page disagree on which names are the same product.
TEST(SharedText, CaseMappingAgreesWithThePage) {
    for (const char* function : {"lowerText", "upperText"}) {
        for (const auto& c : textVectors()[function]) {
            const std::string input = vectorText(c["input"]);
            const std::string mapped =
                std::string(function) == "lowerText" ? lowerText(input) : upperText(input);
            EXPECT_EQ(mapped, c["expected"].get<std::string>())
                << function << " " << c["input"].dump() << ": " << c["fault"].get<std::string>();
        }
    }
}

}  // namespace
}  // namespace koralis
