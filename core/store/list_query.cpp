#include "core/store/list_query.h"

#include <algorithm>

namespace koralis {

ListWindow clampedWindow(std::int64_t offset, std::int64_t limit) {
    return ListWindow{std::max<std::int64_t>(0, offset), std::clamp<std::int64_t>(limit, 0, LIST_WINDOW_MAX)};
}

nlohmann::json recordsInOrder(Store& store, std::string_view table, const std::vector<std::int64_t>& ids) {
    nlohmann::json records = nlohmann::json::array();
    for (const auto id : ids) {
        if (auto record = store.get(table, id)) records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace koralis
