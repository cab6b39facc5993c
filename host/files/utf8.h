#pragma once
// UTF-8 checks for what crosses from the file system into JSON.
#include <string>
#include <string_view>

namespace koralis::host {

// The byte offset of the first invalid sequence, or npos when the text is valid UTF-8.
std::size_t firstInvalidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD (file paths are bytes on Linux, and a
// JSON text must be valid UTF-8).
std::string lossyUtf8(std::string_view text);

}  // namespace koralis::host
