#pragma once
// What the product forms (entry form and edit dialog) hand over, read the way the forms read it.
//
// The page sends each number field as it stands: the field's text (or a number). An empty field
// and a text that is not a number are told apart, because the rules differ per field: a price
// falls back to 0, a quantity must be a finite number, a warranty left empty is removed.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/api/command_table.h"
#include "core/common/units.h"

namespace koralis {

// A number field: `empty` for an empty (or absent) field, else `value`, NaN when the text is
// not a number.
struct NumberField {
    bool empty = true;
    double value = 0;
};
NumberField readNumberField(const nlohmann::json& field);

// Empty or not a number → 0.
double priceFieldValue(const NumberField& field);
// Empty → 0; not a number stays NaN, for the caller's check.
double quantityFieldValue(const NumberField& field);

// The descriptive fields, prices and unit that both forms write on a product.
struct ProductFormFields {
    std::string category;  // categoryFamily of what the form holds
    std::optional<std::string> brand;
    std::optional<std::string> model;
    std::optional<std::string> serialNumber;
    std::optional<double> warrantyMonths;
    double buyPrice = 0;
    double sellPrice = 0;
    ResolvedUnit unit;
};

// Reads category, brand, model, serialNumber, warrantyMonths, buyPrice, sellPrice, unit and
// otherUnit from the command's arguments.
ProductFormFields readProductFormFields(const Args& args);

// Refuses (UserError) a buying or selling price beyond the shop's AMOUNT_LIMIT. Negative prices
// pass: the forms accept them.
void checkPriceLimits(const ProductFormFields& fields);

// The argument list of those fields, for the commands that take them.
std::vector<ArgSpec> productFormArgSpecs();

// The product fields to write; an absent optional field is given as null, so that an update
// removes the value the product had.
nlohmann::json productFieldsJson(const ProductFormFields& fields);

}  // namespace koralis
