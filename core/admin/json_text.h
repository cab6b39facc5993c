#pragma once
// JSON text written straight into a buffer, for documents too large to hold as JSON values.
//
// Two number styles exist because two writers exist for the backup file: the host's file writer
// (the JSON library's own shortest round-trip form, "1e-05") and the page's download
// (JavaScript's `String(n)`, "0.00001"). Whole numbers below 2^53 are written as integers in
// both, and a number that is not finite is written as null, as both writers do.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace koralis {

enum class NumberStyle { Library, Page };

// A quoted JSON string: \" \\ \b \f \n \r \t, other control characters as \u00xx, everything
// else as itself. A byte sequence that is not UTF-8 is written as U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

void appendJsonNumber(std::string& out, double value, NumberStyle style);

// Any JSON value, pretty-printed with two spaces per level as if it started at `depth`.
void appendJsonValue(std::string& out, const nlohmann::json& value, int depth, NumberStyle style);

// A line break and the indentation of `depth`.
void appendNewLine(std::string& out, int depth);

// The deepest nesting of lists and objects in a JSON text: 0 for a single value, 1 for [1, 2].
// Texts are skipped whatever they hold.
std::size_t jsonNestingDepth(std::string_view text);

}  // namespace koralis
