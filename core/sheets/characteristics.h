#pragma once
// A product sheet's characteristics: label and detail rows, the rows that count, and the default
// rows offered for a category.
#include <string>
#include <string_view>
#include <vector>

namespace koralis {

struct Characteristic {
    std::string label;
    std::string value;
};

// A row counts when its label or its value is not blank: blank rows are neither stored nor drawn.
bool isFilled(const Characteristic& row);

// The rows offered for a category, each with an empty value: the computer, tablet, accessory or
// general template, chosen by keywords of the category in lower case.
std::vector<Characteristic> characteristicTemplate(std::string_view category);

}  // namespace koralis
