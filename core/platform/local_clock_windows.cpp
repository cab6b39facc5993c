#include "core/platform/local_clock.h"

namespace koralis {

std::tm localClockAt(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

std::time_t utcSecondsOf(std::tm utc) { return _mkgmtime(&utc); }

// Windows' clock fields carry no offset: it is the local reading taken as a UTC one, less the
// instant.
int localOffsetMinutesAt(std::time_t seconds) {
    return static_cast<int>((utcSecondsOf(localClockAt(seconds)) - seconds) / 60);
}

}  // namespace koralis
