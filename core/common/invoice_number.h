#pragma once
#include <cstdint>
#include <string>

namespace koralis {

// "FAC-" and the sale identifier padded to six digits; longer identifiers are written whole.
std::string invoiceNumber(std::int64_t saleId);

}  // namespace koralis
