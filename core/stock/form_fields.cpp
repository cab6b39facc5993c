/*
 * Turns the product forms' raw arguments into typed fields, and those fields back into JSON.
 * readNumberField sorts each number field into empty, a parsed value, or NaN for text that is not
 * a number. priceFieldValue and quantityFieldValue then apply each field's fallback, and
 * readProductFormFields gathers every field, with the warranty rule written inline.
 * checkPriceLimits tests the prices of the result, and productFieldsJson writes it with absent
 * optionals as null.
 */
#include "core/stock/form_fields.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/common/categories.h"
#include "core/common/limits.h"
#include "core/common/text.h"
#include "core/store/record_json.h"

namespace koralis {
namespace {

// Marks a field whose text is not a number; callers tell it apart with std::isfinite.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// A decimal number as a number field gives it: optional sign, digits with an optional fraction,
// optional exponent. Anything else is not a number.
double parseDecimal(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts a leading '-' but not a '+'.
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // After the sign, the text must start with a digit or a point, so "-+5", "- 5", "inf" and
    // "nan" are refused here; from_chars would read the last two.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.')) {
        return NOT_A_NUMBER;
    }
    double value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // The whole text must be consumed: "12abc" stops at "a" and is refused, and "1e999" is out of
    // range, which sets ec.
    if (ec != std::errc() || end != digits.data() + digits.size()) return NOT_A_NUMBER;
    // Example: for "-.5", the sign is taken off, from_chars reads ".5" as 0.5, and the result is
    // -0.5.
    return negative ? -value : value;
}

std::optional<std::string> optionalText(const Args& args, std::string_view name) {
    // Text that is blank after trimming counts as absent, so a field of spaces stores no value.
    std::string text = trimText(args.text(name));
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

NumberField readNumberField(const nlohmann::json& field) {
    // A JSON number is taken as it stands; null and any type other than number or string count as
    // an empty field.
    if (field.is_number()) return {false, field.get<double>()};
    if (!field.is_string()) return {};
    const std::string text = trimText(field.get<std::string>());
    if (text.empty()) return {};
    // Text that is present but not a number gives empty false with a NaN value, unlike blank text,
    // which gives an empty field.
    return {false, parseDecimal(text)};
}

double priceFieldValue(const NumberField& field) {
    // NaN and infinities both become 0, so "abc" in a price field stores 0.
    if (field.empty || !std::isfinite(field.value)) return 0;
    return field.value;
}

double quantityFieldValue(const NumberField& field) { return field.empty ? 0 : field.value; }

ProductFormFields readProductFormFields(const Args& args) {
    ProductFormFields fields;
    fields.category = categoryFamily(args.text("category"));
    fields.brand = optionalText(args, "brand");
    fields.model = optionalText(args, "model");
    fields.serialNumber = optionalText(args, "serialNumber");
    const NumberField warranty = readNumberField(args.raw("warrantyMonths"));
    if (!warranty.empty) {
        // An empty warranty leaves the optional unset, a non-number becomes 0, and a negative
        // value is raised to 0: "-3" gives 0 and "12" gives 12.
        fields.warrantyMonths = std::isfinite(warranty.value) ? std::max(0.0, warranty.value) : 0.0;
    }
    fields.buyPrice = priceFieldValue(readNumberField(args.raw("buyPrice")));
    fields.sellPrice = priceFieldValue(readNumberField(args.raw("sellPrice")));
    fields.unit = resolveUnit(args.text("unit"), args.text("otherUnit"));
    return fields;
}

void checkPriceLimits(const ProductFormFields& fields) {
    // The buying price is checked first, so its error is the one raised when both prices exceed
    // the limit.
    checkWithinLimit(fields.buyPrice, AMOUNT_LIMIT, "Le prix d'achat");
    checkWithinLimit(fields.sellPrice, AMOUNT_LIMIT, "Le prix de vente");
}

std::vector<ArgSpec> productFormArgSpecs() {
    // As in the other command tables, false marks an optional argument, and unit is the one left
    // without it; the number fields take Any because the page sends either text or a number.
    return {{"category", ArgType::String, false},   {"brand", ArgType::String, false},
            {"model", ArgType::String, false},      {"serialNumber", ArgType::String, false},
            {"warrantyMonths", ArgType::Any, false}, {"buyPrice", ArgType::Any, false},
            {"sellPrice", ArgType::Any, false},     {"unit", ArgType::String},
            {"otherUnit", ArgType::String, false}};
}

nlohmann::json productFieldsJson(const ProductFormFields& fields) {
    // Gives null for an empty optional and the held value for a set one.
    auto optional = [](const auto& value) -> nlohmann::json {
        if (!value) return nullptr;
        return nlohmann::json(*value);
    };
    return {
        {"category", fields.category},
        {"brand", optional(fields.brand)},
        {"model", optional(fields.model)},
        {"serialNumber", optional(fields.serialNumber)},
        {"warrantyMonths", fields.warrantyMonths ? numberJson(*fields.warrantyMonths) : nullptr},
        {"buyPrice", numberJson(fields.buyPrice)},
        {"sellPrice", numberJson(fields.sellPrice)},
        {"unit", fields.unit.unit},
        {"otherUnit", optional(fields.unit.otherUnit)},
    };
}

}  // namespace koralis
