#pragma once
// Reads the table of cases shared with the page's tests (tests/vectors/formats.json).
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace koralis::testing {

inline const nlohmann::json& formatVectors() {
    static const nlohmann::json vectors = [] {
        std::ifstream in(std::string(KORALIS_SOURCE_DIR) + "/tests/vectors/formats.json");
        if (!in) throw std::runtime_error("tests/vectors/formats.json is missing");
        return nlohmann::json::parse(in);
    }();
    return vectors;
}

// An input of the table as the page would hand it to a formatter.
inline nlohmann::json vectorInput(const nlohmann::json& input) {
    if (input.contains("number")) return input["number"];
    if (input.contains("text")) return input["text"];
    if (input.contains("special")) {
        const auto s = input["special"].get<std::string>();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        return s == "Infinity" ? std::numeric_limits<double>::infinity()
                               : -std::numeric_limits<double>::infinity();
    }
    return nullptr;
}

// Runs a block with TZ set to `zone`, restoring the previous zone afterwards.
template <class Block>
void inTimeZone(const std::string& zone, Block block) {
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", zone.c_str(), 1);
    tzset();
    try {
        block();
    } catch (...) {
        previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
        tzset();
        throw;
    }
    previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

}  // namespace koralis::testing
