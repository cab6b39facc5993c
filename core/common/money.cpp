#include "core/common/money.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace koralis {

std::string formatAriaryDigits(double amount) {
    if (!std::isfinite(amount)) amount = 0;
    // floor(x) and x − floor(x) are exact in binary floating point, so halves are found exactly.
    double whole = std::floor(amount);
    if (amount - whole >= 0.5) whole += 1;
    if (whole == 0) whole = 0;  // no "-0"
    const bool negative = whole < 0;
    // Every digit of the largest double (309 of them): a stored figure is shown whole, never cut.
    char digitsBuffer[320];
    std::snprintf(digitsBuffer, sizeof digitsBuffer, "%.0f", std::fabs(whole));
    const std::string digits = digitsBuffer;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

std::string formatAriary(double amount) { return formatAriaryDigits(amount) + " Ar"; }

std::string formatAriary(const nlohmann::json& amount) {
    return formatAriary(amount.is_number() ? amount.get<double>() : 0.0);
}

}  // namespace koralis
