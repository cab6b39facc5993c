#pragma once
// The shop's identity as its documents print it: one record of `config`, always written whole.
#include <optional>
#include <string>

#include "core/store/records.h"
#include "core/store/store.h"

namespace koralis {

// What the configuration form holds, as typed.
struct ShopConfigFields {
    std::string shopName;
    std::string shopPhone;
    std::string shopAddress;
    std::string shopNIF;
    std::string shopSTAT;
    std::optional<double> tvaPercentage;  // absent when the field is empty; 0 is a rate
    std::string logo;                     // a data URL, or empty
};

// The first record in id order: the one every document reads.
std::optional<Config> readShopConfig(Store& store);

// Replaces the stored record (keeping its id) or adds the first one. Refuses (UserError) an empty
// name, telephone or address.
Config saveShopConfig(Store& store, const ShopConfigFields& fields);

}  // namespace koralis
