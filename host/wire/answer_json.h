#pragma once
// The text of an answer the page receives (the window's bridge and /api/invoke alike).
//
// A binary value (a document's bytes) is written as base64 text: the library's own form would be
// an object holding a JSON array of numbers, four times the size and slow to read back. A text
// that is not valid UTF-8 is written with U+FFFD in place of its bad bytes rather than failing the
// whole answer.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace koralis::host {

// Replaces every binary value inside `value` by its base64 text, in place.
void binaryAsBase64(nlohmann::json& value);

// `value` written compactly, binary values as base64 text (the value is taken by value: pass an
// rvalue to spare the copy).
std::string answerText(nlohmann::json value);

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

}  // namespace koralis::host
