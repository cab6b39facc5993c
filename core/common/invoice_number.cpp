/*
 * Formats a sale identifier as its invoice label: 42 gives FAC-000042, and 1234567 gives
 * FAC-1234567.
 */
#include "core/common/invoice_number.h"

#include <cstdio>

namespace koralis {

std::string invoiceNumber(std::int64_t saleId) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "FAC-%06lld", static_cast<long long>(saleId));
    return buffer;
}

}  // namespace koralis
