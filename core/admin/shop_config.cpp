/*
 * Reads and saves the single shop configuration record. readShopConfig takes the first stored
 * config. saveShopConfig checks the three required fields, copies the form into a Config, and
 * writes it in a transaction that reuses the first record's id.
 */
#include "core/admin/shop_config.h"

#include "core/api/errors.h"

namespace koralis {

std::optional<Config> readShopConfig(Store& store) {
    ReadQuery first;
    first.limit = 1;
    auto configs = store.read<Config>(first);
    if (configs.empty()) return std::nullopt;
    return std::move(configs.front());
}

Config saveShopConfig(Store& store, const ShopConfigFields& fields) {
    if (fields.shopName.empty() || fields.shopPhone.empty() || fields.shopAddress.empty()) {
        throw UserError("Le nom du magasin, le téléphone et l'adresse sont obligatoires.");
    }
    Config config;
    config.shopName = fields.shopName;
    config.shopPhone = fields.shopPhone;
    config.shopAddress = fields.shopAddress;
    config.shopNIF = fields.shopNIF;
    config.shopSTAT = fields.shopSTAT;
    config.tvaPercentage = fields.tvaPercentage;
    config.logo = fields.logo;
    return store.transact([&](WriteTx& tx) {
        // Read inside the transaction: two saves never make two records.
        if (const auto stored = readShopConfig(tx.store())) config.id = stored->id;
        // The id returned by put replaces the config's own, which covers the first save, where no
        // id was set.
        config.id = tx.put(config);
        return config;
    });
}

}  // namespace koralis
