#pragma once
// A fresh shop in a temp folder, driven through its commands as the page drives it.
#include <string>

#include "core/api/tests/app_test.h"

namespace koralis::testing {

class StockShop : public AppTest {
protected:
    // The entry form as the page sends it, with the fields a test does not care about filled.
    static nlohmann::json entry(const std::string& name, const nlohmann::json& quantity,
                                const std::string& day = "2025-05-23") {
        return {{"entryDay", day},  {"name", name},         {"quantity", quantity},
                {"category", "Téléphones portables"}, {"buyPrice", "1000"}, {"sellPrice", "1500"},
                {"unit", "PIECE"}};
    }
    std::int64_t enter(const nlohmann::json& form) {
        return run("enter_product", form)["productId"].get<std::int64_t>();
    }

    // The edit dialog as the page sends it: the product's own values and a quantity.
    nlohmann::json edit(std::int64_t id, const nlohmann::json& quantity,
                        const std::string& day = "2025-06-01") {
        const auto p = product(id);
        nlohmann::json form{{"id", id},
                            {"entryDay", day},
                            {"name", p["name"]},
                            {"quantity", quantity},
                            {"category", p.value("category", "")},
                            {"buyPrice", p["buyPrice"]},
                            {"sellPrice", p["sellPrice"]},
                            {"unit", p.value("unit", "PIECE")}};
        for (const char* field : {"brand", "model", "serialNumber", "otherUnit", "warrantyMonths"}) {
            if (p.contains(field)) form[field] = p[field];
        }
        return form;
    }

    nlohmann::json product(std::int64_t id) { return *app_->store().get("products", id); }
    bool productExists(std::int64_t id) { return app_->store().get("products", id).has_value(); }
    // A product's movements, oldest id first.
    nlohmann::json movements(std::int64_t productId) {
        return app_->store().read(
            ReadQuery{"stockMovements", "productId", nlohmann::json(productId)});
    }
    // A movement written by another screen (a sale's "OUT", a put-back "ADJUST").
    std::int64_t addMovement(const nlohmann::json& movement) {
        return app_->store().transact(
            [&](WriteTx& tx) { return tx.insert("stockMovements", movement); });
    }
    std::int64_t countRows(const std::string& table) { return app_->store().count(table); }
};

}  // namespace koralis::testing
