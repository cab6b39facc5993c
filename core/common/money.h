#pragma once
// Money of the shop: ariary, shown in whole units with "." between groups of three digits.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace koralis {

// 1234567.5 → "1.234.568 Ar"; halves go up (−2.5 → "-2 Ar"); not a finite number → "0 Ar".
std::string formatAriary(double amount);
// The same for a value as the page would hand it: anything but a number counts as 0.
std::string formatAriary(const nlohmann::json& amount);

// The digits alone, as documents print them in narrow columns: "1.234.568".
std::string formatAriaryDigits(double amount);

}  // namespace koralis
