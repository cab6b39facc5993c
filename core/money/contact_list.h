#pragma once
// The contacts screen's cards: every contact in creation order that passes the filter bar (the
// name contains the search text, both lower-cased, the text taken as typed; the type is the one
// chosen, or any). The directory grows with the shop's customers, so the screen reads the cards
// in view and the number of matches.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/store/list_query.h"
#include "core/store/store.h"

namespace koralis {

struct ContactList {
    nlohmann::json rows = nlohmann::json::array();
    std::int64_t matchCount = 0;
};

// `type`: "CLIENT", "FOURNISSEUR", or nullopt for every contact.
ContactList contactList(Store& store, std::string_view search, const std::optional<std::string>& type,
                        ListWindow window);

nlohmann::json toJson(const ContactList& list);

}  // namespace koralis
