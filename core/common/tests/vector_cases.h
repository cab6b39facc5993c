#pragma once
// Reads the table of cases shared with the page's tests (tests/vectors/formats.json).
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace koralis::testing {

inline nlohmann::json readVectors(const std::string& file) {
    std::ifstream in(std::string(KORALIS_SOURCE_DIR) + "/tests/vectors/" + file);
    if (!in) throw std::runtime_error("tests/vectors/" + file + " is missing");
    return nlohmann::json::parse(in);
}

inline const nlohmann::json& formatVectors() {
    static const nlohmann::json vectors = readVectors("formats.json");
    return vectors;
}

inline const nlohmann::json& textVectors() {
    static const nlohmann::json vectors = readVectors("text.json");
    return vectors;
}

// A text input of the table: {"text": t}, or {"bytes": "C3 41"} for bytes as a file may hold them.
inline std::string vectorText(const nlohmann::json& input) {
    if (input.contains("text")) return input["text"].get<std::string>();
    std::string bytes;
    std::istringstream hex(input["bytes"].get<std::string>());
    for (std::string byte; hex >> byte;) bytes += static_cast<char>(std::stoi(byte, nullptr, 16));
    return bytes;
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
