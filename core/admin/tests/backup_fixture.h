/*
 * ShopWithBackups opens an Application in its own temporary folder and logs every change
 * announcement it receives. backup() runs writeBackup into a TextSink and returns the text, and
 * restore() reads a text back through BackupDocument, so two shops can be compared by comparing
 * their backup strings. fillShop seeds the tables, and document() wraps a hand-made tables object
 * in the backup format's members. BackupShop mixes it into a gtest fixture, while tests needing a
 * second shop construct ShopWithBackups on its own.
 */
#pragma once
// A shop with one or two records in every table, and the backup document of it, read and
// restored through the core as the host and the server do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/admin/backup_restore.h"
#include "core/admin/backup_writer.h"
#include "core/api/application.h"
#include "core/store/tests/temp_folder.h"

namespace koralis::testing {

// 2025-12-14T09:05:07.123Z, so that two backups of one shop are the same text.
inline constexpr Instant EXPORTED_AT{1765703107123};
inline constexpr std::string_view EXPORTED_AT_TEXT = "2025-12-14T09:05:07.123Z";

// Appends every chunk writeBackup hands it to one string; pieces counts the write calls, so it
// shows whether the output arrived in several pieces.
class TextSink : public ByteSink {
  public:
    std::string text;
    int pieces = 0;
    void write(std::string_view bytes) override {
        text += bytes;
        ++pieces;
    }
};

// A shop in a fresh temporary folder, with the tables each commit announced.
class ShopWithBackups {
  public:
    // folder_ is declared before app_, so it is built first and its path exists when the
    // Application opens; destruction runs in reverse, closing the Application before the folder
    // goes.
    ShopWithBackups() : app_(std::make_unique<Application>(folder_.path())) {
        // One entry per announcement, in order: announced_.size() counts commits and back() holds
        // the last one's table names.
        app_->addChangeListener(
            [this](const std::vector<std::string>& tables) { announced_.push_back(tables); });
    }

    Store& store() { return app_->store(); }

    // With EXPORTED_AT fixed, two shops holding the same records give identical texts in the same
    // layout.
    std::string backup(BackupLayout layout = BackupLayout::SortedMembers) {
        TextSink sink;
        writeBackup(store(), sink, layout, EXPORTED_AT);
        return sink.text;
    }

    TableCounts restore(std::string_view text) {
        // The text is wrapped as given, with no byte-order mark skipped, so a text starting with
        // one is refused.
        return restoreBackup(store(), BackupDocument::fromText(text));
    }

    // The refusal's text; the test fails when the restore is accepted.
    std::string refusal(std::string_view text) {
        try {
            restore(text);
        } catch (const UserError& e) {
            // Only UserError is caught; a DatabaseError or any other exception leaves refusal and
            // fails the test.
            return e.what();
        }
        // Non-fatal: the test goes on, and the empty answer fails any starts_with check against a
        // non-empty expected start. The substr keeps the 100,000-bracket texts out of the message.
        ADD_FAILURE() << "accepted: " << text.substr(0, 200);
        return {};
    }

    nlohmann::json records(const std::string& table) {
        // Only the table is set; every other ReadQuery member keeps its default.
        return store().read(ReadQuery{.table = table});
    }

    std::int64_t insert(std::string_view table, const nlohmann::json& record) {
        // Returns the id the insert assigned, which the id tests compare with the expected next
        // number.
        return store().transact([&](WriteTx& tx) { return tx.insert(table, record); });
    }

    // A document of the backup format around `tables`.
    static std::string document(const nlohmann::json& tables,
                                const nlohmann::json& appCode = "MAGASIN_KORALIS") {
        // appCode is a json so a test can pass a non-text such as 12; backupVersion and exportedAt
        // are fixed.
        return nlohmann::json{{"appCode", appCode},
                              {"backupVersion", 1},
                              {"exportedAt", EXPORTED_AT_TEXT},
                              {"tables", tables}}
            .dump();
    }

    // One or two records per table, with what a backup must carry exactly: texts with quotes,
    // accents and control characters, fractions, absent fields, lists with dates, a picture.
    void fillShop() {
        // No record carries an id, so on a fresh store each table numbers from 1 and productId,
        // contactId, saleId and shiftId 1 point at the first record inserted.
        const nlohmann::json rows = nlohmann::json::parse(R"({
          "products": [
            {"name": "Écran 15\" – Lenovo\tThinkPad", "category": "Ordinateurs", "brand": "Lenovo",
             "warrantyMonths": 12, "buyPrice": 1250000.5, "sellPrice": 1500000, "currentStock": 3,
             "unit": "PIECE", "entryDate": "2025-03-01T00:00:00.000Z", "lastUpdated": "2025-03-02T08:30:00.250Z"},
            {"name": "Verre trempé", "category": "Accessoires pour téléphone", "buyPrice": 0.00001,
             "sellPrice": 15000, "currentStock": 40, "unit": "autre", "otherUnit": "boîte",
             "entryDate": "2025-03-01T00:00:00.000Z", "lastUpdated": "2025-03-01T00:00:00.000Z"}],
          "stockMovements": [
            {"productId": 1, "date": "2025-03-01T00:00:00.000Z", "quantityAdded": 3, "type": "IN",
             "previousStock": 0, "newStock": 3, "costPriceAtTime": 1250000.5, "comment": "Entrée"}],
          "contacts": [{"name": "Rasoa Hanta", "type": "CLIENT", "phone": "034 12 345 67", "balance": -15000.5}],
          "sales": [
            {"date": "2025-03-05T10:00:00.000Z", "customerId": 1, "totalAmount": 1500000, "totalProfit": 249999.5,
             "paymentMethod": "MOBILE_MONEY", "paymentRef": "MVola 0341234567",
             "paymentDate": "2025-03-05T10:01:00.000Z", "isCredit": false, "shiftId": 1,
             "isSpecialCustomerProfit": true}],
          "saleItems": [{"saleId": 1, "productId": 1, "quantity": 1, "priceAtSale": 1500000,
                         "costAtSale": 1250000.5, "profitAtSale": 249999.5}],
          "credits": [
            {"contactId": 1, "type": "CREDIT_CLIENT", "amount": 200000, "originalAmount": 200000,
             "remainingAmount": 150000, "date": "2025-03-05T00:00:00.000Z", "dueDate": "2025-04-05T00:00:00.000Z",
             "status": "PARTIAL", "description": "Vente à crédit",
             "paymentHistory": [{"amount": 50000, "paymentDate": "2025-03-20T09:00:00.000Z",
                                 "nextDueDate": "2025-04-20T00:00:00.000Z", "reason": "Acompte"}]}],
          "financialTransactions": [
            {"date": "2025-03-05T10:00:00.000Z", "type": "RECETTE", "amount": 1500000, "category": "VENTE",
             "description": "Vente #1", "shiftId": 1, "referenceId": 1, "referenceType": "SALE"}],
          "shifts": [{"openDate": "2025-03-05T07:00:00.000Z", "openBalance": 50000, "status": "FERME",
                      "closeDate": "2025-03-05T18:00:00.000Z", "closeBalance": 1550000}],
          "config": [{"shopName": "ZUZORIZ KORALIS", "shopAddress": "Rue 123, Anosibe", "shopPhone": "+261 34 00 000 00",
                      "shopNIF": "", "shopSTAT": "STAT-42", "tvaPercentage": 20.5, "currency": "Ar",
                      "logo": "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="}],
          "personnel": [{"firstName": "Hery", "lastName": "Rakoto", "poste": "Comptable", "address": "Ambohijatovo",
                         "createdAt": "2025-01-10T08:00:00.000Z"}],
          "manualInventories": [{"date": "2025-03-10T00:00:00.000Z", "productName": "Verre trempé", "theoreticalQty": 40,
                                 "physicalQty": 38, "difference": -2, "comment": "Deux cassés"}],
          "productProfiles": [{"productName": "iPhone 15 Pro", "category": "Téléphones portables",
                               "imageSizeBytes": 0, "characteristics": [{"label": "Écran", "value": "6,1\""}],
                               "createdAt": "2025-02-01T00:00:00.000Z", "updatedAt": "2025-02-02T00:00:00.000Z"}]
        })");
        // One transaction for every table, so fillShop makes a single commit; the refusal test
        // expects announced_ to hold exactly that one.
        store().transact([&](WriteTx& tx) {
            // items() walks the object's keys in sorted order, not in the listed order; since each
            // table numbers its own ids, that order does not change them.
            for (const auto& [table, list] : rows.items()) {
                for (const auto& record : list) tx.insert(table, record);
            }
        });
    }

  protected:
    TempFolder folder_;
    std::unique_ptr<Application> app_;
    std::vector<std::vector<std::string>> announced_;
};

// Each TEST_F builds a new fixture, so every test gets a fresh folder and an empty shop.
class BackupShop : public ::testing::Test, public ShopWithBackups {};

}  // namespace koralis::testing
