#pragma once
// A shop with products in stock and an open cash session, selling through its commands as the
// point of sale does, and a snapshot of every table a sale writes to check what changed.
#include <map>
#include <string>

#include "core/stock/tests/stock_fixture.h"

namespace koralis::testing {

class SalesShop : public StockShop {
protected:
    // A product entered with `stock` units, bought at `buy` and sold at `sell`.
    std::int64_t stocked(const std::string& name, double stock, double buy, double sell,
                         const std::string& category = "Téléphones portables") {
        auto form = entry(name, plainNumber(stock));
        form["buyPrice"] = plainNumber(buy);
        form["sellPrice"] = plainNumber(sell);
        form["category"] = category;
        return enter(form);
    }

    // A balance as earlier sales and settlements left it; no command writes one directly.
    void setBalance(std::int64_t contactId, double balance) {
        store().transact([&](WriteTx& tx) { tx.update("contacts", contactId, {{"balance", balance}}); });
    }

    std::int64_t openShift() { return run("open_shift", {{"openBalance", 0}})["id"].get<std::int64_t>(); }

    // The request the panel sends, cash by default; `lines` are {productId, quantity[, saleItemId]}.
    static nlohmann::json cart(std::initializer_list<std::pair<std::int64_t, double>> lines) {
        nlohmann::json request{{"lines", nlohmann::json::array()}, {"paymentMethod", "ESPECE"}, {"isCredit", false}};
        for (const auto& [productId, quantity] : lines) {
            request["lines"].push_back({{"productId", productId}, {"quantity", quantity}});
        }
        return request;
    }

    std::int64_t sell(const nlohmann::json& request) {
        return run("validate_sale", request)["saleId"].get<std::int64_t>();
    }

    double stockOf(std::int64_t productId) { return product(productId)["currentStock"].get<double>(); }
    nlohmann::json record(const std::string& table, std::int64_t id) {
        return store().get(table, id).value_or(nlohmann::json(nullptr));
    }
    nlohmann::json all(const std::string& table) { return store().read(ReadQuery{table}); }

    // Every table a sale may write, whole: a refused sale must leave them as they were.
    std::map<std::string, nlohmann::json> snapshot() {
        std::map<std::string, nlohmann::json> tables;
        for (const char* table : {"sales", "saleItems", "products", "stockMovements", "financialTransactions",
                                  "contacts", "credits", "shifts"}) {
            tables[table] = all(table);
        }
        return tables;
    }

private:
    static std::string plainNumber(double value) {
        nlohmann::json number = value;
        return value == static_cast<double>(static_cast<std::int64_t>(value))
                   ? std::to_string(static_cast<std::int64_t>(value))
                   : number.dump();
    }
};

}  // namespace koralis::testing
