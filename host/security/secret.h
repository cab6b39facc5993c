#pragma once
// Per-launch secrets: the browser mode's token and the window bridge's key.
#include <string>
#include <string_view>

namespace koralis::host {

// 256 random bits from the system, as 64 lower-case hex digits.
std::string randomSecret();

// Compares in time that depends only on the lengths, so a caller cannot find the secret one
// character at a time by timing refusals.
bool sameSecret(std::string_view given, std::string_view expected);

}  // namespace koralis::host
