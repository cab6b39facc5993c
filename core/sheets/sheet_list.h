#pragma once
// The product sheets screen's list: the sheets newest first, found by the screen's search (name,
// category, brand, model, price text, notes and each characteristic row as "label value"; not
// the advised use). Sheets grow with the shop and each holds a picture of up to about 100 KB, so
// the list answers the rows in view without their pictures: a row says whether it has one
// (`hasImage`), and a picture is read only when its sheet is shown, opened or drawn.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct SheetList {
    nlohmann::json rows = nlohmann::json::array();  // the sheets in the window, without imageDataUrl
    std::int64_t matchCount = 0;
};

// `search` as typed: trimmed and lower-cased here; empty finds every sheet.
SheetList productSheetList(Store& store, std::string_view search, ListWindow window);

nlohmann::json toJson(const SheetList& list);

}  // namespace koralis
