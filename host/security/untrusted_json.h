#pragma once
// JSON that comes from outside the process (a request body, a bridge message, a backup file),
// read with a bound on nesting. nlohmann reads any depth without recursing, but copying, printing
// and comparing a value recurse once per level: a 200 KB text of 100,000 "[" would overflow the
// stack of whoever touches it next. Refused at the door, nothing behind it has to care.
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace koralis::host {

// The deepest nesting a page or a backup ever needs is under ten levels.
inline constexpr std::size_t MAX_JSON_DEPTH = 64;

// Why a text was refused, in English, with the reader's position when it has one. Never thrown
// for anything but the text itself (so a caller can answer it as the caller's fault).
class UnreadableJson : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON value, strict (no comments, nothing after the value). Throws UnreadableJson when the
// text is not JSON, nests deeper than MAX_JSON_DEPTH, or holds a number too large for a double.
nlohmann::json parseUntrustedJson(std::string_view text);

}  // namespace koralis::host
