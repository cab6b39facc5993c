#pragma once
// UTF-8 checks for texts on their way into JSON: file paths, files, stored texts.
#include <string>
#include <string_view>

namespace koralis {

// The length of the valid UTF-8 sequence that starts at `at` (1 for ASCII), or 0 when the bytes
// there are not one (overlong forms and surrogates included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// The byte offset of the first invalid sequence, or npos when the text is valid UTF-8.
std::size_t firstInvalidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD (file paths are bytes on Linux, and a
// JSON text must be valid UTF-8).
std::string lossyUtf8(std::string_view text);

}  // namespace koralis
