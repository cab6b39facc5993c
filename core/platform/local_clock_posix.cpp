/*
 * Reads the clock with localtime_r and timegm; the offset is tm_gmtoff, in seconds, divided down
 * to whole minutes.
 */
#include "core/platform/local_clock.h"

namespace koralis {

std::tm localClockAt(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::time_t utcSecondsOf(std::tm utc) { return timegm(&utc); }

int localOffsetMinutesAt(std::time_t seconds) { return static_cast<int>(localClockAt(seconds).tm_gmtoff / 60); }

}  // namespace koralis
