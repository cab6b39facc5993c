#pragma once
// Product sheets stored in a real shop, and their two documents through the commands.
#include <string>
#include <utility>
#include <vector>

#include "core/api/tests/app_test.h"

namespace koralis::testing {

// A sheet of the first family with nothing but its name.
inline ProductProfile sheetNamed(const std::string& name) {
    ProductProfile s;
    s.productName = name;
    s.category = "Téléphones portables";
    s.createdAt = s.updatedAt = nowInstant();
    return s;
}

inline void addRow(ProductProfile& s, const std::string& label, const std::string& value) {
    s.characteristics.items.push_back({{"label", label}, {"value", value}});
}

class SheetShop : public AppTest {
  protected:
    std::int64_t save(const ProductProfile& s) {
        return store().transact([&](WriteTx& tx) { return tx.insert(s); });
    }

    // The answer of a document command that must succeed: {fileName, mimeType, bytes}.
    nlohmann::json document(const std::string& command, std::int64_t id) {
        return run(command, {{"id", id}});
    }
    std::vector<std::uint8_t> pdfOf(const ProductProfile& s) {
        return document("product_sheet_document", save(s))["bytes"].get_binary();
    }
    std::vector<std::uint8_t> pictureOf(const ProductProfile& s) {
        return document("advertising_picture_document", save(s))["bytes"].get_binary();
    }
};

}  // namespace koralis::testing
