/*
 * Writes JSON text by hand into a caller's string. appendJsonString escapes texts,
 * appendJsonNumber formats doubles in one of two styles, and appendJsonValue pretty-prints a
 * parsed value recursively, using appendNewLine for indentation and calling back into the string
 * and number writers for its leaves. jsonNestingDepth measures how deeply a raw text nests without
 * parsing it.
 */
#include "core/admin/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/common/text.h"
#include "core/common/utf8.h"

namespace koralis {
namespace {

constexpr char HEX[] = "0123456789abcdef";

// Whole and within ±2^53, so the cast to int64 in appendJsonNumber is exact. 1e300 is whole but
// fails the bound, so it goes to the style writers.
bool isWhole(double value) {
    return std::isfinite(value) && value == std::floor(value) &&
           std::fabs(value) < 9007199254740992.0;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    // Plain bytes are not copied one by one: runStart marks the first byte not yet copied, and
    // flushRun copies from runStart up to i in one append before each escape.
    std::size_t runStart = 0;
    std::size_t i = 0;
    auto flushRun = [&] { out.append(text.data() + runStart, i - runStart); };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        // A valid multi-byte sequence stays in the run whole. When utf8SequenceLength answers 0,
        // only that one byte is replaced by the replacement character, and scanning resumes at the
        // next byte.
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            if (length) {
                i += length;
                continue;
            }
            flushRun();
            out.append("\xEF\xBF\xBD");
            runStart = ++i;
            continue;
        }
        flushRun();
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 15]};
                out.append(escape, sizeof escape);
            }
        }
        runStart = ++i;
    }
    flushRun();
    out.push_back('"');
}

// Order matters: non-finite values are handled first (NaN and infinities give null), then whole
// values are written as integers, so 2.0 is 2 in both styles. Only fractional values differ
// between the styles.
void appendJsonNumber(std::string& out, double value, NumberStyle style) {
    if (!std::isfinite(value)) {
        out.append("null");
    } else if (isWhole(value)) {
        out.append(std::to_string(static_cast<std::int64_t>(value)));
    } else if (style == NumberStyle::Page) {
        out.append(plainNumberText(value));
    } else {
        out.append(nlohmann::json(value).dump());
    }
}

void appendNewLine(std::string& out, int depth) {
    out.push_back('\n');
    // Two spaces per level: depth 3 gives six spaces after the line break.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void appendJsonValue(std::string& out, const nlohmann::json& value, int depth, NumberStyle style) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::object: {
            // Empty containers are written inline, so no blank indented line appears between the
            // brackets.
            if (value.empty()) {
                out.append("{}");
                return;
            }
            out.push_back('{');
            bool first = true;
            // Members are written in the order items() gives, one per line at depth + 1, with the
            // closing brace back at depth.
            for (const auto& [name, member] : value.items()) {
                if (!first) out.push_back(',');
                first = false;
                appendNewLine(out, depth + 1);
                appendJsonString(out, name);
                out.append(": ");
                appendJsonValue(out, member, depth + 1, style);
            }
            appendNewLine(out, depth);
            out.push_back('}');
            return;
        }
        case Type::array: {
            if (value.empty()) {
                out.append("[]");
                return;
            }
            out.push_back('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first) out.push_back(',');
                first = false;
                appendNewLine(out, depth + 1);
                appendJsonValue(out, element, depth + 1, style);
            }
            appendNewLine(out, depth);
            out.push_back(']');
            return;
        }
        case Type::string:
            appendJsonString(out, value.get_ref<const std::string&>());
            return;
        case Type::boolean:
            out.append(value.get<bool>() ? "true" : "false");
            return;
        case Type::number_integer:
            out.append(std::to_string(value.get<std::int64_t>()));
            return;
        case Type::number_unsigned:
            out.append(std::to_string(value.get<std::uint64_t>()));
            return;
        case Type::number_float: {
            const double number = value.get<double>();
            // The library writes a float that holds a whole number as 5000.0, the page as 5000.
            if (style == NumberStyle::Library)
                out.append(value.dump());
            else
                appendJsonNumber(out, number, style);
            return;
        }
        // Null and every remaining value type are written as null.
        default:
            out.append("null");
            return;
    }
}

std::size_t jsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // A backslash inside a text skips the next character, so \" does not end the text;
            // brackets inside texts are never counted.
            if (c == '\\') ++i;
            else if (c == '"') inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace koralis
