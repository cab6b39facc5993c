/*
 * Declares the stored shapes of the shop and the exact texts written into its type and status
 * columns. Each struct gives its table name in TABLE and its fields with defaults; a field missing
 * from a JSON object or ill-typed keeps that default. visit hands its callback a name and a member
 * pointer for each field, which toJson and fromJson iterate. std::optional marks fields that may
 * be absent, and id is optional on every record.
 */
#pragma once
// The twelve record types of the shop, with the domain's field names.
//
// Each record lists its fields once, in `visit`; the table layout, the JSON form and the reading
// and writing of rows are all derived from that list. An optional field that is empty is absent:
// NULL in the file, missing from the JSON object.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/common/dates.h"

namespace koralis {

// Stored enumeration texts.
namespace PaymentMethod {
// The stored texts are French while the constant names are English (CASH is "ESPECE"); code should
// compare against the constant, and changing a text would leave existing rows holding the old one.
inline constexpr std::string_view CASH = "ESPECE";
inline constexpr std::string_view MOBILE_MONEY = "MOBILE_MONEY";
}  // namespace PaymentMethod
namespace ContactType {
inline constexpr std::string_view SUPPLIER = "FOURNISSEUR";
inline constexpr std::string_view CUSTOMER = "CLIENT";
}  // namespace ContactType
namespace CreditType {
inline constexpr std::string_view SUPPLIER_CREDIT = "CREDIT_FOURNISSEUR";
inline constexpr std::string_view CUSTOMER_CREDIT = "CREDIT_CLIENT";
}  // namespace CreditType
namespace TransactionType {
inline constexpr std::string_view INCOME = "RECETTE";
inline constexpr std::string_view EXPENSE = "DEPENSE";
}  // namespace TransactionType
namespace ShiftStatus {
inline constexpr std::string_view OPEN = "OUVERT";
inline constexpr std::string_view CLOSED = "FERME";
}  // namespace ShiftStatus
namespace CreditStatus {
// The upgrade to version 6 turns any status outside these three into PENDING, so upgraded rows
// hold only these texts.
inline constexpr std::string_view PENDING = "PENDING";
inline constexpr std::string_view PARTIAL = "PARTIAL";
inline constexpr std::string_view PAID = "PAID";
}  // namespace CreditStatus
// What `referenceId` of a ledger entry points at.
namespace ReferenceType {
inline constexpr std::string_view SALE = "SALE";
}  // namespace ReferenceType
namespace MovementType {
inline constexpr std::string_view IN = "IN";
inline constexpr std::string_view OUT = "OUT";
inline constexpr std::string_view ADJUST = "ADJUST";
}  // namespace MovementType

// A list kept inside a record (JSON text in the file). `dateKeys` names the members of each
// entry that are date-times, stored as milliseconds and shown as ISO texts.
struct JsonList {
    // Starts as an empty array; fromJson replaces it only with a JSON array, never with a scalar
    // or object.
    nlohmann::json items = nlohmann::json::array();
};

struct Product {
    // The table name; migration SQL names the same tables by literal text.
    static constexpr std::string_view TABLE = "products";
    // Optional so that toJson omits it when empty.
    std::optional<std::int64_t> id;
    std::string name;
    std::string category;
    std::optional<std::string> brand;
    std::optional<std::string> model;
    std::optional<std::string> serialNumber;
    // Optional, yet the upgrade to version 9 sets NULL to 0, so upgraded products read it as
    // present.
    std::optional<double> warrantyMonths;
    double buyPrice = 0;
    double sellPrice = 0;
    double currentStock = 0;
    // The upgrade to version 9 maps NULL, empty and 'BAORITRA' to PIECE and 'SACHET' to LOT.
    std::string unit = "PIECE";
    std::optional<std::string> otherUnit;
    // The upgrade to version 8 filled missing values from lastUpdated, or else the upgrade time;
    // fromJson keeps the default Instant when the value is missing or unparseable.
    Instant entryDate;
    Instant lastUpdated;

    // Every field must be listed here exactly once under its JSON key; a member left out is
    // neither written by toJson nor read by fromJson.
    template <class V>
    static void visit(V&& v) {
        v("id", &Product::id);
        v("name", &Product::name);
        v("category", &Product::category);
        v("brand", &Product::brand);
        v("model", &Product::model);
        v("serialNumber", &Product::serialNumber);
        v("warrantyMonths", &Product::warrantyMonths);
        v("buyPrice", &Product::buyPrice);
        v("sellPrice", &Product::sellPrice);
        v("currentStock", &Product::currentStock);
        v("unit", &Product::unit);
        v("otherUnit", &Product::otherUnit);
        v("entryDate", &Product::entryDate);
        v("lastUpdated", &Product::lastUpdated);
    }
};

struct StockMovement {
    static constexpr std::string_view TABLE = "stockMovements";
    std::optional<std::int64_t> id;
    std::int64_t productId = 0;
    Instant date;
    double quantityAdded = 0;
    std::string type;
    double previousStock = 0;
    double newStock = 0;
    double costPriceAtTime = 0;
    // Optional, so it is absent from the JSON when unknown, unlike costPriceAtTime, which defaults
    // to 0.
    std::optional<double> sellPriceAtTime;
    std::string comment;

    template <class V>
    static void visit(V&& v) {
        v("id", &StockMovement::id);
        v("productId", &StockMovement::productId);
        v("date", &StockMovement::date);
        v("quantityAdded", &StockMovement::quantityAdded);
        v("type", &StockMovement::type);
        v("previousStock", &StockMovement::previousStock);
        v("newStock", &StockMovement::newStock);
        v("costPriceAtTime", &StockMovement::costPriceAtTime);
        v("sellPriceAtTime", &StockMovement::sellPriceAtTime);
        v("comment", &StockMovement::comment);
    }
};

struct Contact {
    static constexpr std::string_view TABLE = "contacts";
    std::optional<std::int64_t> id;
    std::string name;
    std::string type;
    std::optional<std::string> phone;
    std::optional<std::string> address;
    double balance = 0;

    template <class V>
    static void visit(V&& v) {
        v("id", &Contact::id);
        v("name", &Contact::name);
        v("type", &Contact::type);
        v("phone", &Contact::phone);
        v("address", &Contact::address);
        v("balance", &Contact::balance);
    }
};

struct Sale {
    static constexpr std::string_view TABLE = "sales";
    std::optional<std::int64_t> id;
    Instant date;
    // A sale names either a stored contact through customerId or a walk-in through the three text
    // fields; the types do not force one or the other.
    std::optional<std::int64_t> customerId;
    std::optional<std::string> walkInCustomerName;
    std::optional<std::string> walkInCustomerPhone;
    std::optional<std::string> walkInCustomerAddress;
    double totalAmount = 0;
    double totalProfit = 0;
    std::string paymentMethod;
    std::optional<std::string> paymentRef;
    std::optional<Instant> paymentDate;
    // fromJson accepts a boolean or a number here (any nonzero number is true).
    bool isCredit = false;
    std::int64_t shiftId = 0;
    // The upgrade to version 7 adds this column and sets existing sales to 0, so stored rows hold
    // false rather than NULL, though a JSON object may still omit it.
    std::optional<bool> isSpecialCustomerProfit;

    template <class V>
    static void visit(V&& v) {
        v("id", &Sale::id);
        v("date", &Sale::date);
        v("customerId", &Sale::customerId);
        v("walkInCustomerName", &Sale::walkInCustomerName);
        v("walkInCustomerPhone", &Sale::walkInCustomerPhone);
        v("walkInCustomerAddress", &Sale::walkInCustomerAddress);
        v("totalAmount", &Sale::totalAmount);
        v("totalProfit", &Sale::totalProfit);
        v("paymentMethod", &Sale::paymentMethod);
        v("paymentRef", &Sale::paymentRef);
        v("paymentDate", &Sale::paymentDate);
        v("isCredit", &Sale::isCredit);
        v("shiftId", &Sale::shiftId);
        v("isSpecialCustomerProfit", &Sale::isSpecialCustomerProfit);
    }
};

struct SaleItem {
    static constexpr std::string_view TABLE = "saleItems";
    std::optional<std::int64_t> id;
    // fromJson sets these only from a whole number within the safe integer range; any other value
    // leaves 0.
    std::int64_t saleId = 0;
    std::int64_t productId = 0;
    double quantity = 0;
    double priceAtSale = 0;
    double costAtSale = 0;
    double profitAtSale = 0;

    template <class V>
    static void visit(V&& v) {
        v("id", &SaleItem::id);
        v("saleId", &SaleItem::saleId);
        v("productId", &SaleItem::productId);
        v("quantity", &SaleItem::quantity);
        v("priceAtSale", &SaleItem::priceAtSale);
        v("costAtSale", &SaleItem::costAtSale);
        v("profitAtSale", &SaleItem::profitAtSale);
    }
};

// paymentHistory entries: {amount, paymentDate, nextDueDate?, reason?}.
struct Credit {
    static constexpr std::string_view TABLE = "credits";
    // The members of each paymentHistory entry that are date-times, which the JsonList handling
    // stores as milliseconds and shows as ISO texts.
    static constexpr std::string_view PAYMENT_HISTORY_DATES[] = {"paymentDate", "nextDueDate"};
    std::optional<std::int64_t> id;
    std::int64_t contactId = 0;
    std::string type;
    double amount = 0;
    // The upgrade to version 6 filled NULL values from amount, as it did for remainingAmount.
    double originalAmount = 0;
    // Absent until a settlement writes it; outstanding() then falls back to amount, so amount
    // 50000 with no remainingAmount gives 50000, and remainingAmount 20000 gives 20000.
    std::optional<double> remainingAmount;
    Instant date;
    std::optional<Instant> dueDate;
    std::string status;
    std::string description;
    // The upgrade to version 6 set NULL to '[]', so upgraded rows hold an empty list rather than
    // none.
    std::optional<JsonList> paymentHistory;

    // The outstanding amount: remainingAmount, or the whole amount before any settlement.
    double outstanding() const { return remainingAmount.value_or(amount); }

    template <class V>
    static void visit(V&& v) {
        v("id", &Credit::id);
        v("contactId", &Credit::contactId);
        v("type", &Credit::type);
        v("amount", &Credit::amount);
        v("originalAmount", &Credit::originalAmount);
        v("remainingAmount", &Credit::remainingAmount);
        v("date", &Credit::date);
        v("dueDate", &Credit::dueDate);
        v("status", &Credit::status);
        v("description", &Credit::description);
        v("paymentHistory", &Credit::paymentHistory);
    }
};

struct FinancialTransaction {
    static constexpr std::string_view TABLE = "financialTransactions";
    std::optional<std::int64_t> id;
    Instant date;
    std::string type;
    double amount = 0;
    std::string category;
    std::string description;
    std::int64_t shiftId = 0;
    // Both optional; an entry with neither has no link and omits both keys from the JSON.
    std::optional<std::int64_t> referenceId;
    std::optional<std::string> referenceType;

    template <class V>
    static void visit(V&& v) {
        v("id", &FinancialTransaction::id);
        v("date", &FinancialTransaction::date);
        v("type", &FinancialTransaction::type);
        v("amount", &FinancialTransaction::amount);
        v("category", &FinancialTransaction::category);
        v("description", &FinancialTransaction::description);
        v("shiftId", &FinancialTransaction::shiftId);
        v("referenceId", &FinancialTransaction::referenceId);
        v("referenceType", &FinancialTransaction::referenceType);
    }
};

struct Shift {
    static constexpr std::string_view TABLE = "shifts";
    std::optional<std::int64_t> id;
    Instant openDate;
    double openBalance = 0;
    // The ShiftStatus texts; closeDate and closeBalance are optional and omitted from the JSON
    // when empty.
    std::string status;
    std::optional<Instant> closeDate;
    std::optional<double> closeBalance;

    template <class V>
    static void visit(V&& v) {
        v("id", &Shift::id);
        v("openDate", &Shift::openDate);
        v("openBalance", &Shift::openBalance);
        v("status", &Shift::status);
        v("closeDate", &Shift::closeDate);
        v("closeBalance", &Shift::closeBalance);
    }
};

struct Config {
    static constexpr std::string_view TABLE = "config";
    std::optional<std::int64_t> id;
    std::string shopName;
    std::string shopAddress;
    std::string shopPhone;
    std::string shopNIF;
    std::string shopSTAT;
    // Optional, unlike the text fields, which default to empty strings and are always written.
    std::optional<double> tvaPercentage;
    std::string currency = "Ar";
    std::string logo;

    template <class V>
    static void visit(V&& v) {
        v("id", &Config::id);
        v("shopName", &Config::shopName);
        v("shopAddress", &Config::shopAddress);
        v("shopPhone", &Config::shopPhone);
        v("shopNIF", &Config::shopNIF);
        v("shopSTAT", &Config::shopSTAT);
        v("tvaPercentage", &Config::tvaPercentage);
        v("currency", &Config::currency);
        v("logo", &Config::logo);
    }
};

struct Personnel {
    static constexpr std::string_view TABLE = "personnel";
    std::optional<std::int64_t> id;
    std::string firstName;
    std::string lastName;
    std::string poste;
    std::optional<std::string> cin;
    std::optional<std::string> phone;
    std::string address;
    Instant createdAt;

    template <class V>
    static void visit(V&& v) {
        v("id", &Personnel::id);
        v("firstName", &Personnel::firstName);
        v("lastName", &Personnel::lastName);
        v("poste", &Personnel::poste);
        v("cin", &Personnel::cin);
        v("phone", &Personnel::phone);
        v("address", &Personnel::address);
        v("createdAt", &Personnel::createdAt);
    }
};

struct ManualInventory {
    static constexpr std::string_view TABLE = "manualInventories";
    std::optional<std::int64_t> id;
    Instant date;
    std::string productName;
    std::optional<std::string> category;
    double theoreticalQty = 0;
    double physicalQty = 0;
    double difference = 0;
    std::optional<std::string> comment;

    template <class V>
    static void visit(V&& v) {
        v("id", &ManualInventory::id);
        v("date", &ManualInventory::date);
        v("productName", &ManualInventory::productName);
        v("category", &ManualInventory::category);
        v("theoreticalQty", &ManualInventory::theoreticalQty);
        v("physicalQty", &ManualInventory::physicalQty);
        v("difference", &ManualInventory::difference);
        v("comment", &ManualInventory::comment);
    }
};

// characteristics entries: {label, value}.
struct ProductProfile {
    // The upgrade to version 11 builds this table from tableDef("productProfiles"), so that name
    // and this one must stay the same.
    static constexpr std::string_view TABLE = "productProfiles";
    std::optional<std::int64_t> id;
    std::string productName;
    std::string category;
    std::optional<std::string> brand;
    std::optional<std::string> model;
    std::optional<std::string> priceText;
    std::optional<std::string> targetUse;
    std::optional<std::string> imageDataUrl;
    // A plain number defaulting to 0 even when imageDataUrl is absent.
    double imageSizeBytes = 0;
    // Not optional, so toJson always writes it, as an empty array when the sheet has none.
    JsonList characteristics;
    std::optional<std::string> notes;
    Instant createdAt;
    Instant updatedAt;

    template <class V>
    static void visit(V&& v) {
        v("id", &ProductProfile::id);
        v("productName", &ProductProfile::productName);
        v("category", &ProductProfile::category);
        v("brand", &ProductProfile::brand);
        v("model", &ProductProfile::model);
        v("priceText", &ProductProfile::priceText);
        v("targetUse", &ProductProfile::targetUse);
        v("imageDataUrl", &ProductProfile::imageDataUrl);
        v("imageSizeBytes", &ProductProfile::imageSizeBytes);
        v("characteristics", &ProductProfile::characteristics);
        v("notes", &ProductProfile::notes);
        v("createdAt", &ProductProfile::createdAt);
        v("updatedAt", &ProductProfile::updatedAt);
    }
};

}  // namespace koralis
