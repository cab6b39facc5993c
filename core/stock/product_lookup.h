#pragma once
// Finding products by name the way the forms do: only letter case is ignored (inner spaces and
// accents must match).
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/store/database.h"

namespace koralis {

// The first product, in store order, whose name in lower case is `name` in lower case, leaving
// out `exceptId`.
std::optional<std::int64_t> findProductByName(Database& db, std::string_view name,
                                              std::optional<std::int64_t> exceptId = std::nullopt);

}  // namespace koralis
