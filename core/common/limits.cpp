#include "core/common/limits.h"

#include <cmath>
#include <string>

#include "core/api/errors.h"
#include "core/common/money.h"

namespace koralis {

void checkWithinLimit(double value, const ShopLimit& limit, std::string_view what) {
    // Written so that NaN fails too: every comparison with NaN is false.
    if (std::fabs(value) <= limit.max) return;
    throw UserError(std::string(what) + " dépasse la limite de la boutique (" +
                    formatAriaryDigits(limit.max) + std::string(limit.unit) +
                    " au plus). Vérifiez la saisie.");
}

bool isSafeInteger(double value) {
    return std::fabs(value) <= MAX_SAFE_INTEGER && value == std::floor(value);
}

}  // namespace koralis
