#pragma once
// A recorded sale put back into the invoice panel, to be modified: its lines as cart lines and
// the panel's choices as the sale made them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store/store.h"

namespace koralis {

struct ReopenedLine {
    std::int64_t saleItemId = 0;
    std::int64_t productId = 0;
    std::string name;  // the product's name, or "Produit #{id}" once it is deleted
    double quantity = 1;
    double price = 0;
    double cost = 0;
    // The most units of the product the cart may hold: what is in stock now plus what this sale
    // took, which goes back to stock when the modification is recorded.
    double stock = 0;
};

struct ReopenedSale {
    std::int64_t saleId = 0;
    std::optional<std::int64_t> customerId;
    std::optional<std::string> customerName;  // while that contact exists
    std::string walkInName, walkInPhone, walkInAddress;
    std::string paymentMethod;  // "ESPECE" when the sale holds none
    std::string paymentRef;
    bool isCredit = false;
    std::string dueDay;  // the due date's UTC day (YYYY-MM-DD), empty without one
    std::vector<ReopenedLine> lines;
};

// nullopt when the sale does not exist.
std::optional<ReopenedSale> reopenSale(Store& store, std::int64_t saleId);

nlohmann::json toJson(const ReopenedSale& sale);

}  // namespace koralis
