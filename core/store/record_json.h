#pragma once
// Records ↔ their JSON form: the domain's field names, absent fields absent, date-times as
// ISO 8601 UTC texts with milliseconds. Reading is lenient: a missing or ill-typed field takes
// its default, as a field of an old or hand-made file may be anything.
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/common/limits.h"
#include "core/store/records.h"

namespace koralis {

// Writes whole numbers without a point, as the page and the backup file do.
inline nlohmann::json numberJson(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0) {
        return static_cast<std::int64_t>(value);
    }
    if (!std::isfinite(value)) return nullptr;
    return value;
}

namespace detail {

inline nlohmann::json fieldJson(const std::string& v) { return v; }
inline nlohmann::json fieldJson(std::int64_t v) { return v; }
inline nlohmann::json fieldJson(double v) { return numberJson(v); }
inline nlohmann::json fieldJson(bool v) { return v; }
inline nlohmann::json fieldJson(Instant v) { return isoUtcText(v); }
inline nlohmann::json fieldJson(const JsonList& v) { return v.items; }

inline void readField(const nlohmann::json& j, std::string& out) {
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_number()) out = j.dump();
}
// A number that is not a whole number within ±(2^53 − 1) has no integer; the field keeps its
// default rather than overflowing.
inline void readField(const nlohmann::json& j, std::int64_t& out) {
    if (j.is_number() && isSafeInteger(j.get<double>())) out = static_cast<std::int64_t>(j.get<double>());
}
inline void readField(const nlohmann::json& j, double& out) {
    if (j.is_number()) out = j.get<double>();
}
inline void readField(const nlohmann::json& j, bool& out) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number()) out = j.get<double>() != 0;
}
inline void readField(const nlohmann::json& j, Instant& out) {
    if (j.is_number()) out = instantFromMs(j.get<double>()).value_or(out);
    else if (j.is_string()) out = parseInstant(j.get<std::string>()).value_or(out);
}
inline void readField(const nlohmann::json& j, JsonList& out) {
    if (j.is_array()) out.items = j;
}

template <class T>
bool present(const nlohmann::json& j) {
    if (j.is_null()) return false;
    if constexpr (std::is_same_v<T, std::string>) return j.is_string() || j.is_number();
    else if constexpr (std::is_same_v<T, Instant>) {
        if (j.is_number()) return instantFromMs(j.get<double>()).has_value();
        return j.is_string() && parseInstant(j.get<std::string>());
    } else if constexpr (std::is_same_v<T, JsonList>) return j.is_array();
    else if constexpr (std::is_same_v<T, bool>) return j.is_boolean() || j.is_number();
    else return j.is_number();
}

}  // namespace detail

template <class Record>
nlohmann::json toJson(const Record& record) {
    nlohmann::json out = nlohmann::json::object();
    Record::visit([&](std::string_view name, auto member) {
        const auto& value = record.*member;
        if constexpr (requires { value.has_value(); }) {
            if (value) out[std::string(name)] = detail::fieldJson(*value);
        } else {
            out[std::string(name)] = detail::fieldJson(value);
        }
    });
    return out;
}

template <class Record>
Record fromJson(const nlohmann::json& object) {
    Record record;
    if (!object.is_object()) return record;
    Record::visit([&](std::string_view name, auto member) {
        auto& field = record.*member;
        const auto it = object.find(std::string(name));
        if (it == object.end()) return;
        if constexpr (requires { field.has_value(); }) {
            using T = typename std::remove_reference_t<decltype(field)>::value_type;
            if (!detail::present<T>(*it)) return;
            T value{};
            detail::readField(*it, value);
            field = value;
        } else {
            detail::readField(*it, field);
        }
    });
    return record;
}

}  // namespace koralis
