/*
 * Validates a command's JSON arguments against its declared specs and hands them to its handler.
 * CommandTable keeps, for each command name, its argument specs, handler and priority. run first
 * calls check, which throws ArgumentError for an unknown command, arguments that are not an
 * object, a missing required argument or a value of the wrong kind, and only then calls the
 * handler with an Args view. The Args readers do not throw on absent or wrong-typed values but
 * give empty, zero or false, so they rely on check having passed.
 */
#include "core/api/command_table.h"

#include <cmath>
#include <stdexcept>

#include "core/api/errors.h"
#include "core/common/limits.h"

namespace koralis {
namespace {

// Integers cross as the page's numbers, exact only within ±(2^53 − 1); beyond that a value has
// no meaning as an id, a limit or a count, and converting it could overflow.
constexpr const char* SAFE_RANGE = " within ±9007199254740991";

// Unsigned and signed integers are compared with the bound directly; a float such as 3.0 passes
// only when isSafeInteger accepts its double value.
bool isSafeIntegerJson(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= MAX_SAFE_INTEGER;
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= -MAX_SAFE_INTEGER && n <= MAX_SAFE_INTEGER;
    }
    return value.is_number_float() && isSafeInteger(value.get<double>());
}

const char* expectation(ArgType type) {
    switch (type) {
        case ArgType::String: return "a string";
        case ArgType::Number: return "a number";
        case ArgType::Integer: return "an integer";
        case ArgType::Boolean: return "a boolean";
        case ArgType::Object: return "an object";
        case ArgType::Array: return "an array";
        case ArgType::ByteArray: return "an array of integers 0-255";
        case ArgType::IdArray: return "an array of integer ids";
        case ArgType::Any: return "a JSON value";
    }
    // Reached only for a value outside the enum's listed cases.
    return "a value";
}

// Empty when the value fits, else the reason it does not.
std::string mismatch(ArgType type, const nlohmann::json& value) {
    const std::string want = std::string("must be ") + expectation(type);
    switch (type) {
        case ArgType::String: return value.is_string() ? "" : want;
        case ArgType::Number:
            // Integers pass too, read as doubles; a float must be finite, so an infinite or NaN
            // value built in code is refused.
            return value.is_number() && std::isfinite(value.get<double>()) ? "" : want;
        case ArgType::Integer: return isSafeIntegerJson(value) ? "" : want + SAFE_RANGE;
        case ArgType::Boolean: return value.is_boolean() ? "" : want;
        case ArgType::Object: return value.is_object() ? "" : want;
        case ArgType::Array: return value.is_array() ? "" : want;
        case ArgType::ByteArray: {
            if (!value.is_array()) return want;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto& b = value[i];
                // Floats fail here even when whole: [1, 2.0] is refused with "(element 1 is 2.0)",
                // and so are -1 and 256.
                const bool byte = b.is_number_integer() && b.get<std::int64_t>() >= 0 &&
                                  b.get<std::int64_t>() <= 255;
                if (!byte) return want + " (element " + std::to_string(i) + " is " + b.dump() + ")";
            }
            return "";
        }
        case ArgType::IdArray: {
            if (!value.is_array()) return want;
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Unlike a lone Integer argument, an id must be integer-typed, so 3.0 is refused
                // here although isSafeIntegerJson would accept it.
                if (!value[i].is_number_integer() || !isSafeIntegerJson(value[i])) {
                    return want + " (element " + std::to_string(i) + " is " + value[i].dump() + ")";
                }
            }
            return "";
        }
        case ArgType::Any: return "";
    }
    return want;
}

}  // namespace

bool Args::has(std::string_view name) const {
    auto it = object_.find(std::string(name));
    // A member present but null counts as absent here, while contains counts it.
    return it != object_.end() && !it->is_null();
}

bool Args::contains(std::string_view name) const {
    return object_.is_object() && object_.contains(std::string(name));
}

const nlohmann::json& Args::raw(std::string_view name) const {
    // A stable null to return by reference for names that are not present.
    static const nlohmann::json null;
    auto it = object_.find(std::string(name));
    return it == object_.end() ? null : *it;
}

std::string Args::text(std::string_view name) const {
    const auto& value = raw(name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

double Args::number(std::string_view name) const {
    const auto& value = raw(name);
    return value.is_number() ? value.get<double>() : 0.0;
}

std::int64_t Args::integer(std::string_view name) const {
    const auto& value = raw(name);
    // The value goes through double and is truncated toward zero, so 2.9 gives 2; check has
    // already refused integers outside the safe range for Integer arguments.
    return value.is_number() ? static_cast<std::int64_t>(value.get<double>()) : 0;
}

bool Args::boolean(std::string_view name) const {
    const auto& value = raw(name);
    return value.is_boolean() && value.get<bool>();
}

std::vector<std::uint8_t> Args::bytes(std::string_view name) const {
    const auto& value = raw(name);
    // A binary value is taken whole; array elements are narrowed to bytes, which check has limited
    // to 0-255 for ByteArray arguments.
    if (value.is_binary()) return value.get_binary();
    std::vector<std::uint8_t> out;
    if (!value.is_array()) return out;
    out.reserve(value.size());
    for (const auto& b : value) out.push_back(static_cast<std::uint8_t>(b.get<std::int64_t>()));
    return out;
}

std::vector<std::int64_t> Args::ids(std::string_view name) const {
    std::vector<std::int64_t> out;
    const auto& value = raw(name);
    if (!value.is_array()) return out;
    out.reserve(value.size());
    // Relies on check having admitted only integer elements for IdArray arguments.
    for (const auto& id : value) out.push_back(id.get<std::int64_t>());
    return out;
}

void CommandTable::add(std::string name, std::vector<ArgSpec> args, CommandHandler handler, CallPriority priority) {
    // A name registered twice is a programming error, thrown as logic_error rather than answered
    // as an argument error.
    if (commands_.contains(name)) throw std::logic_error("command " + name + " is declared twice");
    commands_.emplace(std::move(name), Command{std::move(args), std::move(handler), priority});
}

bool CommandTable::contains(std::string_view name) const { return commands_.contains(name); }

bool CommandTable::yieldsToLaterCalls(std::string_view name) const {
    auto it = commands_.find(name);
    // An unknown name counts as not yielding, so it takes its turn like any other call.
    return it != commands_.end() && it->second.priority == CallPriority::YieldsToLaterCalls;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : commands_) names.push_back(name);
    return names;
}

const CommandTable::Command& CommandTable::find(std::string_view name) const {
    auto it = commands_.find(name);
    if (it == commands_.end()) throw ArgumentError("unknown command \"" + std::string(name) + "\"");
    return it->second;
}

void CommandTable::check(std::string_view name, const nlohmann::json& args) const {
    const Command& command = find(name);
    // Null arguments mean none were given: every optional spec is skipped and the first required
    // one fails as missing.
    if (!args.is_null() && !args.is_object()) {
        throw ArgumentError(std::string(name) + ": the arguments must be a JSON object");
    }
    for (const auto& spec : command.args) {
        // A null value counts as not given unless the spec is Any, where null is itself a value:
        // {"limit": null} skips an optional limit but fails a required one as missing.
        const bool given = args.is_object() && args.contains(spec.name) &&
                           (spec.type == ArgType::Any || !args.at(spec.name).is_null());
        if (!given) {
            if (spec.required) {
                throw ArgumentError(std::string(name) + ": argument \"" + spec.name +
                                    "\" is missing");
            }
            continue;
        }
        const auto reason = mismatch(spec.type, args.at(spec.name));
        if (!reason.empty()) {
            throw ArgumentError(std::string(name) + ": argument \"" + spec.name + "\" " + reason);
        }
    }
}

nlohmann::json CommandTable::run(std::string_view name, const nlohmann::json& args) const {
    check(name, args);
    static const nlohmann::json emptyObject = nlohmann::json::object();
    // Null arguments become an empty object, so the Args readers look up names in an object and
    // find nothing.
    return find(name).handler(Args(args.is_object() ? args : emptyObject));
}

}  // namespace koralis
