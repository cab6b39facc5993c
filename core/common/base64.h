#pragma once
// Base64 as data URLs carry pictures ("data:image/jpeg;base64,…"), for writing them.
#include <cstdint>
#include <string>
#include <vector>

namespace koralis {

// The standard alphabet with "=" padding.
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

}  // namespace koralis
