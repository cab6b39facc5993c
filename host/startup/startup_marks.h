#pragma once
// For bench/startup (--measure-startup): one line "startup EVENT MS CPU" on stdout per step of the
// start, MS being milliseconds since 1970 and CPU the processor time this process has used so far
// in milliseconds, so the benchmark can tell where the time goes.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <string_view>

namespace koralis::host {

inline std::int64_t epochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

inline void printStartupMark(std::string_view event) {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::cout << "startup " << event << ' ' << epochMs() << ' '
              << cpu.tv_sec * 1000 + cpu.tv_nsec / 1'000'000 << std::endl;
}

}  // namespace koralis::host
