#pragma once
// Random bytes from the operating system's own generator, fit for secrets: one file per system
// implements this, random_bytes_posix.cpp and random_bytes_windows.cpp.
#include <cstdint>
#include <span>

namespace koralis::host {

// Fills `bytes`; throws std::system_error when the system cannot.
void fillWithRandomBytes(std::span<std::uint8_t> bytes);

}  // namespace koralis::host
