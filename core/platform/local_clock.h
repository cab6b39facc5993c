#pragma once
// The local clock as the operating system keeps it (its zone and its rules): one file per
// system implements these, local_clock_posix.cpp and local_clock_windows.cpp.
#include <ctime>

namespace koralis {

// What the local clock read at `seconds` since the epoch.
std::tm localClockAt(std::time_t seconds);

// The seconds since the epoch at which a UTC clock reads `utc` (its fields may be out of range,
// as mktime takes them).
std::time_t utcSecondsOf(std::tm utc);

// How many minutes the local clock was ahead of UTC at `seconds` (180 in Antananarivo).
int localOffsetMinutesAt(std::time_t seconds);

}  // namespace koralis
